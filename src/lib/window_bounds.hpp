#pragma once

#include <nlohmann/json.hpp>

#include "framework/app_handle.hpp"
#include "framework/command_result.hpp"

namespace tavin {

// The placement of the window "main" in logical pixels (physical divided by the scale factor,
// not rounded).
struct WindowBounds {
  double width = 0;
  double height = 0;
  double x = 0;
  double y = 0;
  bool maximized = false;
};

void to_json(nlohmann::ordered_json& out, const WindowBounds& bounds);

// Reads, in this order, the scale factor, the inner size, the outer position and the maximized
// state of the window "main".
CommandResult<WindowBounds> get_window_bounds(framework::AppHandle& app);

// Applies, in this order, the minimum inner size; the inner size unless maximizing (leaving the
// maximized state first); centring when asked; maximizing when asked. A failing step ends the
// command with its text; the steps made stay.
CommandResult<void> set_window_bounds(framework::AppHandle& app, double width, double height,
                                      bool center, bool maximized, double min_width,
                                      double min_height);

}  // namespace tavin
