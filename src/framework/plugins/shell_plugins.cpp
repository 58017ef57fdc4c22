/*
 * Builds opener, dialog, fs and shell plugins that carry only their name, with no commands or page
 * scripts.
 */
#include "framework/plugins/shell_plugins.hpp"

namespace tavin::framework::plugins {

namespace {

Plugin named(const char* name) {
  Plugin plugin;
  plugin.name = name;
  return plugin;
}

}  // namespace

Plugin opener_plugin() { return named("opener"); }
Plugin dialog_plugin() { return named("dialog"); }
Plugin fs_plugin() { return named("fs"); }
Plugin shell_plugin() { return named("shell"); }

}  // namespace tavin::framework::plugins
