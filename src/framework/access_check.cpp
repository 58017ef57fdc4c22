/*
 * Adapts check_access to a per-request check that shares one capability: a grant yields no text, a
 * refusal yields the ACL error text, and granted scopes are dropped.
 */
#include "framework/access_check.hpp"

#include "framework/bridge.hpp"

namespace tavin::framework {

AccessCheck capability_access_check(std::shared_ptr<const ResolvedCapability> capability) {
  return [capability](const CommandRequest& request,
                      std::string_view url) -> std::optional<std::string> {
    auto granted =
        check_access(*capability, request.name(), request.window_label(), is_app_url(url));
    if (!granted) return granted.error();
    return std::nullopt;
  };
}

}  // namespace tavin::framework
