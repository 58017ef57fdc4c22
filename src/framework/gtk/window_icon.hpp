#pragma once

#include "framework/window.hpp"

typedef struct _GList GList;

namespace tavin::framework::gtk {

// The image scaled to each size window managers and task bars pick from that is no larger than
// it (the image itself when it is smaller than all), as a list of pixbufs for the caller to
// free; null for an image that is not RGBA of its size.
GList* icon_sizes(const RgbaImage& icon);

}  // namespace tavin::framework::gtk
