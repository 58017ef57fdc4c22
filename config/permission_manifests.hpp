#pragma once

#include "framework/permissions.hpp"

namespace tavin::config {

// The permission data of the framework's command namespaces and of the plugins the program
// registers, in their building order: aptabase, core, core:app, core:event, core:image,
// core:menu, core:path, core:resources, core:tray, core:webview, core:window, dialog, fs,
// opener, shell.
framework::PermissionManifests build_permission_manifests();

}  // namespace tavin::config
