/*
 * Works out window sizes and places on the virtual screen, and the resize edge under the pointer.
 * fit_size clamps a requested size to the work area, the minimum and the X side limit divided by
 * the scale. lies_within lets cascade_from fall back to the area's corner, while centred_in and
 * resize_edge_at are plain geometry.
 */
#include "framework/window_placement.hpp"

#include <algorithm>
#include <cmath>

namespace tavin::framework {

namespace {

int whole_side(double value, int most) {
  // A NaN passes through clamp unchanged and lround of it is unspecified, so it becomes 1 here.
  if (std::isnan(value)) return 1;
  return static_cast<int>(std::lround(std::clamp(value, 1.0, static_cast<double>(most))));
}

}  // namespace

ScreenRect fit_size(double width, double height, int min_width, int min_height,
                    const std::optional<ScreenRect>& area, int scale) {
  // At scale 2 the limit is 16383 logical pixels, which X shows as 32766.
  const int most = kMaxWindowSide / std::max(1, scale);
  int w = whole_side(width, most);
  int h = whole_side(height, most);
  if (area && area->width > 0 && area->height > 0) {
    w = std::min(w, area->width);
    h = std::min(h, area->height);
  }
  // The minimum wins over the work area: the window manager enforces it anyway.
  w = std::min(std::max(w, min_width), most);
  h = std::min(std::max(h, min_height), most);
  return {0, 0, w, h};
}

bool lies_within(const ScreenRect& window, const ScreenRect& area) {
  return window.x >= area.x && window.y >= area.y &&
         window.x + window.width <= area.x + area.width &&
         window.y + window.height <= area.y + area.height;
}

ScreenRect centred_in(int width, int height, const ScreenRect& area) {
  // Halving truncates toward zero: in an area 1000 wide, a window 801 wide gets x = area.x + 99.
  return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

ScreenRect cascade_from(int x, int y, int width, int height, const ScreenRect& area, int step) {
  width = std::min(width, area.width);
  height = std::min(height, area.height);
  ScreenRect next{x + step, y + step, width, height};
  if (!lies_within(next, area)) next = {area.x, area.y, width, height};
  return next;
}

std::optional<ResizeEdge> resize_edge_at(int x, int y, int width, int height, int border,
                                         int corner) {
  bool top = y < border, bottom = y >= height - border;
  bool left = x < border, right = x >= width - border;
  if (!top && !bottom && !left && !right) return std::nullopt;
  // Near a corner the border turns the corner's way, so a corner is easy to hit.
  if (top || bottom) {
    left = left || x < corner;
    right = right || x >= width - corner;
  }
  if (left || right) {
    top = top || y < corner;
    bottom = bottom || y >= height - corner;
  }
  if (top) return left ? ResizeEdge::NorthWest : right ? ResizeEdge::NorthEast : ResizeEdge::North;
  if (bottom) {
    return left ? ResizeEdge::SouthWest : right ? ResizeEdge::SouthEast : ResizeEdge::South;
  }
  // Only left or right can remain here: top and bottom were handled above, and the early return
  // ensured that one side is set.
  return left ? ResizeEdge::West : ResizeEdge::East;
}

}  // namespace tavin::framework
