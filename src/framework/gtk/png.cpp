/*
 * Writes the whole PNG byte span to a GdkPixbuf loader in one call, then copies the result as
 * tightly packed 8-bit RGBA rows; a failed write or close or an unsupported format gives nullopt.
 */
#include "framework/gtk/png.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace tavin::framework::gtk {

std::optional<RgbaImage> decode_png(std::span<const std::uint8_t> png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!loader) return std::nullopt;
  bool written = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr);
  bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  // The loader owns this pixbuf, so it is not unreferenced here; it goes away with the loader.
  GdkPixbuf* decoded = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  std::optional<RgbaImage> image;
  if (decoded && gdk_pixbuf_get_bits_per_sample(decoded) == 8 &&
      gdk_pixbuf_get_colorspace(decoded) == GDK_COLORSPACE_RGB) {
    // Every pixel becomes four bytes, with alpha 255 where the PNG had none.
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
    if (rgba) {
      RgbaImage out;
      out.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(rgba));
      out.height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(rgba));
      int stride = gdk_pixbuf_get_rowstride(rgba);
      const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
      out.pixels.resize(std::size_t(out.width) * out.height * 4);
      for (std::uint32_t y = 0; y < out.height; ++y) {
        // Rows are copied one at a time because the rowstride may be wider than width*4; a 3-pixel
        // row gives 12 bytes here, without any padding that follows it.
        std::memcpy(&out.pixels[std::size_t(y) * out.width * 4], pixels + std::size_t(y) * stride,
                    std::size_t(out.width) * 4);
      }
      image = std::move(out);
      g_object_unref(rgba);
    }
  }
  g_object_unref(loader);
  return image;
}

}  // namespace tavin::framework::gtk
