#pragma once

#include <optional>
#include <string>

namespace tavin::framework {

// Creation options of a window. Every setting the layer knows is carried, also those it has no
// use for on this platform, so a window is described completely by its spec.
struct WindowSpec {
  std::string label = "main";
  bool create = true;
  // A page path served from the asset table.
  std::string url = "index.html";
  std::string title = "Tavin";
  double width = 800;
  double height = 600;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  std::optional<double> x;
  std::optional<double> y;
  bool center = false;
  std::optional<bool> prevent_overflow;
  bool visible = true;
  bool decorations = true;
  bool shadow = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool focus = true;
  bool focusable = true;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  bool drag_drop_enabled = true;
  bool incognito = false;
  bool use_https_scheme = false;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool javascript_disabled = false;
  std::optional<bool> devtools;
  std::optional<std::string> background_color;
  std::optional<bool> background_throttling;
  std::optional<std::string> theme;
  std::optional<std::string> user_agent;
  std::optional<std::string> additional_browser_args;
  std::optional<std::string> proxy_url;
  std::optional<std::string> data_directory;
  std::optional<std::string> data_store_identifier;
  std::optional<std::string> parent;
  std::optional<std::string> window_classname;
};

}  // namespace tavin::framework
