#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "framework/window.hpp"

namespace tavin::framework::gtk {

// Decodes a PNG image into 8-bit RGBA pixels with GdkPixbuf; nullopt when it cannot.
std::optional<RgbaImage> decode_png(std::span<const std::uint8_t> png);

}  // namespace tavin::framework::gtk
