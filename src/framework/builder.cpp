/*
 * Collects plugins, handlers and hooks into one AppSetup, then routes each page call. Plugin
 * commands go through the access check and the plugin table; everything else goes to the installed
 * invoke handler.
 */
#include "framework/builder.hpp"

#include <nlohmann/json.hpp>

namespace tavin::framework {

Builder& Builder::plugin(Plugin plugin) {
  // emplace keeps a name already registered, so the first plugin to claim a command wins, unlike
  // register_plugin_command, which replaces.
  for (auto& [name, command] : plugin.commands) setup_.plugin_commands.emplace(name, command);
  if (plugin.register_state) plugin.register_state(setup_.states);
  WindowHooks& hooks = setup_.window_hooks;
  // Each window hook is taken from the first plugin that supplies it; later plugins' hooks are
  // ignored.
  if (!hooks.page_takes_close) hooks.page_takes_close = plugin.window_hooks.page_takes_close;
  if (!hooks.ask) hooks.ask = plugin.window_hooks.ask;
  setup_.plugins.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  setup_.invoke_handler = std::move(handler);
  return *this;
}

Builder& Builder::on_window_event(WindowEventListener listener) {
  setup_.window_listeners.push_back(std::move(listener));
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  setup_.setup = std::move(hook);
  return *this;
}

Builder& Builder::register_plugin_command(std::string full_name, PluginCommand command) {
  setup_.plugin_commands.insert_or_assign(std::move(full_name), std::move(command));
  return *this;
}

Builder& Builder::access_check(AccessCheck check) {
  setup_.access_check = std::move(check);
  return *this;
}

std::string json_text(std::string_view text) {
  // ensure_ascii is off, so non-ASCII text stays UTF-8; invalid bytes are replaced rather than
  // throwing.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void dispatch(const AppSetup& setup, const std::shared_ptr<CommandRequest>& request,
              std::string_view page_url) {
  std::string_view name = request->name();
  if (name.starts_with("plugin:")) {
    // The check runs before the table lookup, so an unknown plugin command that the check refuses
    // gets the refusal, not "not found".
    if (setup.access_check) {
      if (auto refusal = setup.access_check(*request, page_url)) {
        request->reject(json_text(*refusal));
        return;
      }
    }
    if (auto it = setup.plugin_commands.find(std::string(name));
        it != setup.plugin_commands.end()) {
      it->second(request);
      return;
    }
  } else if (setup.invoke_handler && setup.invoke_handler(request)) {
    return;
  }
  request->reject(json_text("Command " + std::string(name) + " not found"));
}

}  // namespace tavin::framework
