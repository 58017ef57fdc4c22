#pragma once

#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/window_placement.hpp"

namespace tavin::framework {

class AppHandle;

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct LogicalSize {
  double width = 0;
  double height = 0;
};

// 8-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// A window operation either gives its value or fails with a display text.
template <class T>
using WindowResult = std::expected<T, std::string>;

// A window with its web view, as command bodies and listeners see it. Every operation must be
// called on the main thread.
class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;
  virtual AppHandle& app() = 0;

  virtual WindowResult<double> scale_factor() = 0;
  // The client area, without frame, resize border or shadow.
  virtual WindowResult<PhysicalSize> inner_size() = 0;
  virtual WindowResult<void> set_inner_size(LogicalSize size) = 0;
  // The outer top-left corner; reads 0,0 while the window is hidden.
  virtual WindowResult<PhysicalPosition> outer_position() = 0;
  // Enforced at once: a smaller window grows to it.
  virtual WindowResult<void> set_min_inner_size(LogicalSize size) = 0;

  virtual WindowResult<bool> is_maximized() = 0;
  virtual WindowResult<bool> is_visible() = 0;
  virtual WindowResult<void> center() = 0;
  virtual WindowResult<void> maximize() = 0;
  virtual WindowResult<void> unmaximize() = 0;
  virtual WindowResult<void> minimize() = 0;
  virtual WindowResult<void> show() = 0;
  virtual WindowResult<void> hide() = 0;
  virtual WindowResult<void> set_focus() = 0;
  virtual WindowResult<void> set_title(std::string_view title) = 0;
  // Raises the close request; the window closes unless a listener is still busy with it.
  virtual WindowResult<void> close() = 0;
  // Starts moving the window with the pointer's primary button.
  virtual WindowResult<void> start_dragging() = 0;
  virtual WindowResult<void> set_icon(const RgbaImage& icon) = 0;
  // The work area (the screen less panels) of the monitor that holds the window, logical pixels.
  virtual WindowResult<ScreenRect> work_area() {
    return std::unexpected(std::string("no work area known"));
  }

  // Sends an event to this window's page only.
  virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
};

// What happened to a window, as the window-event listeners receive it.
struct WindowEvent {
  enum class Kind { Resized, Moved, CloseRequested, Destroyed, Focused, ScaleFactorChanged };
  Kind kind;
  PhysicalSize size{};          // Resized
  PhysicalPosition position{};  // Moved
  bool focused = false;         // Focused
  double scale_factor = 1.0;    // ScaleFactorChanged
};

}  // namespace tavin::framework
