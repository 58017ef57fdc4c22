#pragma once

#include <optional>

namespace tavin::framework {

// A rectangle on the virtual screen in logical pixels: a monitor's work area or a window's place.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// X windows end at 32767 pixels a side; a larger request leaves the page blank.
inline constexpr int kMaxWindowSide = 32767;

// The size a window takes for `width` x `height`: no larger than the work area (when there is
// one), never below the minimum, and within what X can show at `scale`.
ScreenRect fit_size(double width, double height, int min_width, int min_height,
                    const std::optional<ScreenRect>& area, int scale);

// Whether `window` lies wholly inside `area`.
bool lies_within(const ScreenRect& window, const ScreenRect& area);

// The top-left corner that centres a window of `width` x `height` in `area`.
ScreenRect centred_in(int width, int height, const ScreenRect& area);

// Where a new window of `width` x `height` goes after the last one opened at (`x`, `y`): a step
// down and right, back at the area's corner when the step would leave the area.
ScreenRect cascade_from(int x, int y, int width, int height, const ScreenRect& area, int step);

// The edges and corners of a window by which it is resized, clockwise from the top-left corner.
enum class ResizeEdge { NorthWest, North, NorthEast, East, SouthEast, South, SouthWest, West };

// The edge or corner under (`x`, `y`) of a `width` x `height` window with a grab border
// `border` wide, whose corners reach `corner` along each side; nullopt inside the border.
std::optional<ResizeEdge> resize_edge_at(int x, int y, int width, int height, int border,
                                         int corner);

}  // namespace tavin::framework
