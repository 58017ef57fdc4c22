#pragma once

#include "framework/plugin.hpp"

namespace tavin::framework::plugins {

// The plugins whose commands and page-start scripts come with the access check; registered now
// so the order of registration and their names are in place.
Plugin opener_plugin();
Plugin dialog_plugin();
Plugin fs_plugin();
Plugin shell_plugin();

}  // namespace tavin::framework::plugins
