/*
 * Provides the shell plugin, whose single open command hands an address to the desktop once its
 * scheme prefix passes shell_open_allowed, plus a page script that sends "_blank" link clicks to
 * that command.
 */
#include "framework/plugins/shell.hpp"

#include "framework/command_call.hpp"

namespace tavin::framework::plugins {

bool shell_open_allowed(std::string_view address) {
  for (std::string_view prefix : {"http://", "https://", "mailto:", "tel:"}) {
    if (address.size() > prefix.size() && address.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

// The script waits for the body before listening, acts only on anchors targeting "_blank" with one
// of the same schemes, and ignores failures of the call.
const char* shell_link_script() {
  return R"JS((function () {
  var bridge = window.__TAVIN__;
  if (!bridge) return;
  function attach() {
    document.body.addEventListener("click", function (e) {
      if (e.defaultPrevented) return;
      var node = e.target;
      while (node && !(node.tagName && node.tagName.toLowerCase() === "a")) node = node.parentNode;
      if (!node || node.target !== "_blank") return;
      var href = node.href || "";
      if (!/^(https?:\/\/|mailto:|tel:)/.test(href)) return;
      e.preventDefault();
      bridge.invoke("plugin:shell|open", JSON.stringify({ path: href })).catch(function () {});
    });
  }
  if (document.body) attach();
  else document.addEventListener("DOMContentLoaded", attach);
})();)JS";
}

Plugin shell_plugin(std::shared_ptr<Desktop> desktop) {
  Plugin plugin;
  plugin.name = "shell";
  plugin.page_scripts.push_back(shell_link_script());
  plugin.commands["plugin:shell|open"] = [desktop](const std::shared_ptr<CommandRequest>& r) {
    CommandCall c(r);
    c.run<std::string>({"path"}, [&](const std::string& path) -> CommandResult<void> {
      if (!shell_open_allowed(path)) return command_error("Not allowed to open path " + path);
      if (auto opened = desktop->open_uri(path); !opened) return command_error(opened.error());
      return {};
    });
  };
  return plugin;
}

}  // namespace tavin::framework::plugins
