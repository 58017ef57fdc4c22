/*
 * Reads and sets the bounds of the main window for the page. Both commands find the window
 * labelled main, then chain window calls and return the first error as a command error.
 * get_window_bounds converts physical pixels to logical ones using the scale factor.
 */
#include "lib/window_bounds.hpp"

#include "framework/window.hpp"

namespace tavin {

namespace {

constexpr const char* kMainWindow = "main";

CommandResult<framework::Window*> main_window(framework::AppHandle& app) {
  framework::Window* window = app.get_window(kMainWindow);
  if (window == nullptr) return command_error("main window not found");
  return window;
}

}  // namespace

void to_json(nlohmann::ordered_json& out, const WindowBounds& bounds) {
  out = nlohmann::ordered_json::object();
  out["width"] = bounds.width;
  out["height"] = bounds.height;
  out["x"] = bounds.x;
  out["y"] = bounds.y;
  out["maximized"] = bounds.maximized;
}

CommandResult<WindowBounds> get_window_bounds(framework::AppHandle& app) {
  auto window = main_window(app);
  if (!window) return std::unexpected(window.error());
  framework::Window& w = **window;
  auto scale = w.scale_factor();
  if (!scale) return command_error(scale.error());
  auto size = w.inner_size();
  if (!size) return command_error(size.error());
  auto position = w.outer_position();
  if (!position) return command_error(position.error());
  auto maximized = w.is_maximized();
  if (!maximized) return command_error(maximized.error());
  // Physical pixels divided by the scale give logical ones: 1600 x 1200 at scale 2 reads as 800 x
  // 600. A hidden window reports its position as 0,0.
  const double s = *scale;
  return WindowBounds{size->width / s, size->height / s, position->x / s, position->y / s,
                      *maximized};
}

CommandResult<void> set_window_bounds(framework::AppHandle& app, double width, double height,
                                      bool center, bool maximized, double min_width,
                                      double min_height) {
  auto window = main_window(app);
  if (!window) return std::unexpected(window.error());
  framework::Window& w = **window;
  // The minimum is set first, and a smaller window grows to it at once.
  if (auto done = w.set_min_inner_size({min_width, min_height}); !done) {
    return command_error(done.error());
  }
  if (!maximized) {
    auto is_maximized = w.is_maximized();
    if (!is_maximized) return command_error(is_maximized.error());
    // A maximized window is restored before resizing, so the new size applies to the restored
    // window.
    if (*is_maximized) {
      if (auto done = w.unmaximize(); !done) return command_error(done.error());
    }
    if (auto done = w.set_inner_size({width, height}); !done) return command_error(done.error());
  }
  // Centring follows resizing so that the new size is what gets centred; maximizing comes last, so
  // a maximized request ends maximized whatever was centred.
  if (center) {
    if (auto done = w.center(); !done) return command_error(done.error());
  }
  if (maximized) {
    if (auto done = w.maximize(); !done) return command_error(done.error());
  }
  return {};
}

}  // namespace tavin
