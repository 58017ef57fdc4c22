#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/command_request.hpp"
#include "framework/state_store.hpp"
#include "framework/window_hooks.hpp"

namespace tavin::framework {

// Serves one "plugin:NAMESPACE|COMMAND" call; replies through the request, from any thread.
using PluginCommand = std::function<void(const std::shared_ptr<CommandRequest>&)>;

// A plugin: a name, its commands (keyed by their full name "plugin:NAME|COMMAND"), scripts run
// in every window's top frame at document start after the bridge, state it brings along, hooks
// for the start and the end of the event loop, and the window hooks it answers (the first plugin
// to set one gives it).
struct Plugin {
  std::string name;
  std::map<std::string, PluginCommand> commands;
  std::vector<std::string> page_scripts;
  // Made when a window opens and run after the fixed scripts: for what work begun at start
  // finds out (the first window may wait for it). Empty text adds nothing.
  std::function<std::string()> page_script_at_open;
  std::function<void(StateStore&)> register_state;
  std::function<void(AppHandle&)> on_start;
  std::function<void()> on_exit;
  WindowHooks window_hooks;
};

// Decides whether a "plugin:" call may reach its handler. Returns the rejection text (a plain
// string, sent as JSON) to refuse it. The calling window's label and page address come with the
// request.
using AccessCheck =
    std::function<std::optional<std::string>(const CommandRequest& request, std::string_view url)>;

}  // namespace tavin::framework
