/*
 * Provides the opener plugin: a page script that routes qualifying link clicks to open_url, and
 * two commands that go through a Desktop. open_url checks the URL against the call's "url" scopes
 * before asking the desktop to open it; reveal_item_in_dir checks its paths on disk and replies
 * only when the desktop's callback reports back.
 */
#include "framework/plugins/opener.hpp"

#include <filesystem>
#include <optional>

#include "framework/acl.hpp"
#include "framework/command_call.hpp"
#include "framework/plugins/granted_scopes.hpp"

namespace tavin::framework::plugins {

bool url_in_scope(std::string_view url, const std::vector<std::string>& allowed,
                  const std::vector<std::string>& denied) {
  // Denied patterns are tried first, so a denial wins over any allow; with no allowed pattern
  // nothing matches.
  for (const auto& pattern : denied) {
    if (glob_match(pattern, url)) return false;
  }
  for (const auto& pattern : allowed) {
    if (glob_match(pattern, url)) return true;
  }
  return false;
}

namespace {

// The items of a reveal: `paths` as the page sends them, or a single `path`. Each must be an
// absolute path to something that exists; a link counts as itself, so one whose target is gone
// is still revealed. Rejects the call and gives nullopt otherwise.
std::optional<std::vector<std::string>> reveal_items(CommandCall& c) {
  auto args = c.args<std::optional<std::vector<std::string>>, std::optional<std::string>>(
      {"paths", "path"});
  if (!args) return std::nullopt;
  auto& [paths, path] = *args;
  std::vector<std::string> items;
  // When both keys are sent, `paths` is used and `path` is ignored.
  if (paths) {
    items = std::move(*paths);
  } else if (path) {
    items.push_back(std::move(*path));
  } else {
    c.reject_with(
        "invalid args `paths` for command `reveal_item_in_dir`: command "
        "reveal_item_in_dir missing required key paths");
    return std::nullopt;
  }
  if (items.empty()) {
    c.reject_with("Failed to reveal: no path given");
    return std::nullopt;
  }
  // The first item that is relative or missing rejects the whole call; an error reading its status
  // also counts as missing.
  for (const auto& item : items) {
    std::error_code ec;
    if (!std::filesystem::path(item).is_absolute() ||
        !std::filesystem::exists(std::filesystem::symlink_status(item, ec))) {
      c.reject_with("Failed to reveal " + item + ": no such file or directory");
      return std::nullopt;
    }
  }
  return items;
}

}  // namespace

// The script takes only primary clicks without Meta or Alt on an anchor with an href, when it
// targets "_blank" or Ctrl or Shift is held; the href is resolved against the page, limited to the
// four schemes, and failures of the call are swallowed.
const char* opener_link_script() {
  return R"JS((function () {
  var bridge = window.__TAVIN__;
  if (!bridge) return;
  var schemes = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    var node = e.target;
    while (node && !(node.tagName && node.tagName.toLowerCase() === "a" && node.href)) node = node.parentNode;
    if (!node) return;
    if (!(node.target === "_blank" || e.ctrlKey || e.shiftKey)) return;
    var url;
    try { url = new URL(node.href, window.location.href); } catch (_) { return; }
    if (schemes.indexOf(url.protocol) < 0) return;
    e.preventDefault();
    bridge.invoke("plugin:opener|open_url", JSON.stringify({ url: url.href })).catch(function () {});
  });
})();)JS";
}

Plugin opener_plugin(std::shared_ptr<Desktop> desktop) {
  Plugin plugin;
  plugin.name = "opener";
  plugin.page_scripts.push_back(opener_link_script());
  plugin.commands["plugin:opener|open_url"] = [desktop](const std::shared_ptr<CommandRequest>& r) {
    CommandCall c(r);
    c.run<std::string>({"url"}, [&](const std::string& url) -> CommandResult<void> {
      GrantedScopes scopes = granted_scopes(c.request());
      // An app with no url scope has empty lists, so every address is refused.
      if (!url_in_scope(url, scopes.allowed("url"), scopes.denied("url"))) {
        return command_error("Not allowed to open url " + url);
      }
      if (auto opened = desktop->open_uri(url); !opened) return command_error(opened.error());
      return {};
    });
  };
  plugin.commands["plugin:opener|reveal_item_in_dir"] =
      [desktop](const std::shared_ptr<CommandRequest>& r) {
        CommandCall c(r);
        auto items = reveal_items(c);
        if (!items) return;
        // The reply is sent later from the callback, which builds a new CommandCall on the
        // captured request; capturing the shared pointer keeps the request alive until the desktop
        // answers.
        desktop->reveal(*items, [r](std::expected<void, std::string> shown) {
          CommandCall call(r);
          if (!shown) return call.reject_with(shown.error());
          call.reply(CommandResult<void>{});
        });
      };
  return plugin;
}

}  // namespace tavin::framework::plugins
