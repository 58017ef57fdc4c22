#include "framework/gtk/window_icon.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>

namespace tavin::framework::gtk {
namespace {

// GDK leaves out of _NET_WM_ICON what does not fit in one X request, so a single large image
// would reach them as no icon at all.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

GList* icon_sizes(const RgbaImage& icon) {
  if (icon.width == 0 || icon.height == 0 ||
      icon.pixels.size() != std::size_t(icon.width) * icon.height * 4) {
    return nullptr;
  }
  GBytes* bytes = g_bytes_new(icon.pixels.data(), icon.pixels.size());
  GdkPixbuf* source =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  g_bytes_unref(bytes);
  if (!source) return nullptr;
  const int longest = static_cast<int>(std::max(icon.width, icon.height));
  GList* list = nullptr;
  for (int size : kIconSizes) {
    if (size > longest) break;
    int w = std::max(1, static_cast<int>(std::lround(double(icon.width) * size / longest)));
    int h = std::max(1, static_cast<int>(std::lround(double(icon.height) * size / longest)));
    GdkPixbuf* scaled = size == longest ? GDK_PIXBUF(g_object_ref(source))
                                        : gdk_pixbuf_scale_simple(source, w, h, GDK_INTERP_HYPER);
    if (scaled) list = g_list_append(list, scaled);
  }
  if (!list) list = g_list_append(list, g_object_ref(source));
  g_object_unref(source);
  return list;
}

}  // namespace tavin::framework::gtk
