#pragma once

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/command_request.hpp"
#include "framework/plugin.hpp"
#include "framework/state_store.hpp"
#include "framework/window.hpp"

namespace tavin::framework {

using WindowEventListener = std::function<void(Window&, const WindowEvent&)>;
// Runs once on the main thread when the event loop starts, after the start-up windows exist.
using SetupHook = std::function<std::expected<void, std::string>(AppHandle&)>;

// Everything registered before the build.
struct AppSetup {
  std::vector<Plugin> plugins;
  StateStore states;
  CommandHandler invoke_handler;
  std::vector<WindowEventListener> window_listeners;
  SetupHook setup;
  std::map<std::string, PluginCommand> plugin_commands;
  AccessCheck access_check;
  WindowHooks window_hooks;
};

class Builder {
 public:
  static Builder default_builder() { return Builder(); }

  // Registers a plugin: its commands join the plugin command table, its state the managed
  // states, its page scripts every window.
  Builder& plugin(Plugin plugin);
  template <class T>
  Builder& manage(std::shared_ptr<T> value) {
    setup_.states.manage(std::move(value));
    return *this;
  }
  template <class T>
  Builder& manage(T value) {
    return manage(std::make_shared<T>(std::move(value)));
  }
  Builder& invoke_handler(CommandHandler handler);
  Builder& on_window_event(WindowEventListener listener);
  Builder& setup(SetupHook hook);
  // Adds one command of the "plugin:" namespace, e.g. "plugin:window|show".
  Builder& register_plugin_command(std::string full_name, PluginCommand command);
  Builder& access_check(AccessCheck check);

  AppSetup take() && { return std::move(setup_); }

 private:
  Builder() = default;
  AppSetup setup_;
};

// Routes one page call: "plugin:" names pass the access check and go to the plugin command
// table, every other name to the installed handler. A name nobody takes is rejected with
// "Command NAME not found".
void dispatch(const AppSetup& setup, const std::shared_ptr<CommandRequest>& request,
              std::string_view page_url);

// A text as the JSON string that a rejection carries.
std::string json_text(std::string_view text);

}  // namespace tavin::framework
