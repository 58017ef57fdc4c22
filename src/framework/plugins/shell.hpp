#pragma once

#include <memory>
#include <string_view>

#include "framework/plugin.hpp"
#include "framework/plugins/desktop.hpp"

namespace tavin::framework::plugins {

// Whether the shell plugin may open `address`: an http, https, mailto or tel address with
// something after the scheme.
bool shell_open_allowed(std::string_view address);

// The shell plugin: open {path} for those addresses; its page script opens links with target
// "_blank" through it.
Plugin shell_plugin(std::shared_ptr<Desktop> desktop);

const char* shell_link_script();

}  // namespace tavin::framework::plugins
