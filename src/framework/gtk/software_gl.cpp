#include "framework/gtk/software_gl.hpp"

#include <glib.h>

namespace tavin::framework::gtk {
namespace {

std::vector<std::string>& set_here() {
  static std::vector<std::string> names;
  return names;
}

void set_unless_given(const char* name, const char* value) {
  if (g_getenv(name) != nullptr) return;
  g_setenv(name, value, TRUE);
  set_here().emplace_back(name);
}

}  // namespace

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

void skip_gl_where_software() {
  if (!software_gl_only()) return;
  set_unless_given("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
  set_unless_given("GDK_GL", "disable");
}

const std::vector<std::string>& environment_set_here() { return set_here(); }

}  // namespace tavin::framework::gtk
