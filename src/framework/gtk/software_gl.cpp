#include "framework/gtk/software_gl.hpp"

#include <glib.h>

namespace tavin::framework::gtk {

// Without a render node there is no graphics device, so GL would run in software: then
// WebKit's own CPU painting is much quicker (no shaders compiled for a blurred shadow, say).
bool software_gl_only() {
  const char* forced = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced != nullptr && *forced != '\0' && g_strcmp0(forced, "0") != 0) return true;
  GDir* devices = g_dir_open("/dev/dri", 0, nullptr);
  if (devices == nullptr) return true;
  bool render_node = false;
  while (const char* name = g_dir_read_name(devices)) {
    if (g_str_has_prefix(name, "renderD")) render_node = true;
  }
  g_dir_close(devices);
  return !render_node;
}

void skip_gl_presenter_where_software() {
  if (software_gl_only()) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

}  // namespace tavin::framework::gtk
