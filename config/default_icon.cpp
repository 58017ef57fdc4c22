/*
 * Draws the 32 by 32 default window icon into a zeroed RGBA buffer. Pixels outside a rounded
 * square stay transparent, pixels inside turn opaque blue, and a page shape with a cut corner and
 * three line gaps is painted white.
 */
#include <algorithm>
#include <cmath>

#include "config/app_context.hpp"

namespace tavin::config {

// A rounded blue tile with a white page on it, drawn in code so no image file is needed.
framework::RgbaImage default_window_icon() {
  constexpr int kSize = 32;
  framework::RgbaImage icon;
  icon.width = kSize;
  icon.height = kSize;
  icon.pixels.assign(kSize * kSize * 4, 0);
  auto inside_rounded = [](double x, double y, double x0, double y0, double x1, double y1,
                           double r) {
    // Clamping gives the nearest point of the inner square; for the pixel centre (1.5, 1.5) that
    // is (7, 7), at a squared distance of 60.5 > 36, so the pixel stays transparent.
    double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double px = x + 0.5, py = y + 0.5;
      std::uint8_t* p = &icon.pixels[(y * kSize + x) * 4];
      if (!inside_rounded(px, py, 1, 1, 31, 31, 6)) continue;
      p[0] = 0x25, p[1] = 0x63, p[2] = 0xeb, p[3] = 0xff;
      // This cuts the top-right triangle of the page: at px 22.5 a pixel is cut while py < 9.5.
      bool page = px >= 9 && px <= 23 && py >= 6 && py <= 26 && !(px > 19 && py < 6 + (px - 19));
      bool line = page && px >= 12 && px <= 20 && (y == 13 || y == 17 || y == 21);
      if (page && !line) p[0] = p[1] = p[2] = 0xff;
    }
  }
  return icon;
}

}  // namespace tavin::config
