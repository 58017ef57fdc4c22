/*
 * Looks up the scopes a command request was granted, falling back to empty scopes when there is no
 * context, no capability or no grant.
 */
#include "framework/plugins/granted_scopes.hpp"

#include "framework/app_context.hpp"

namespace tavin::framework::plugins {

GrantedScopes granted_scopes(CommandRequest& request) {
  const AppContext* context = request.app().context();
  if (context == nullptr || !context->access.capability) return {};
  auto granted =
      check_access(*context->access.capability, request.name(), request.window_label(), true);
  return granted ? *granted : GrantedScopes{};
}

}  // namespace tavin::framework::plugins
