// A stand-in for the desktop's file manager on a private session bus, for end-to-end tests: it
// owns org.freedesktop.FileManager1 and writes one JSON line per ShowItems call (the item URIs)
// to the file named on its command line. It prints "ready" once the name is its own.
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kInterface = R"XML(<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
    <method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
    <method name="ShowItemProperties"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>)XML";

const char* log_path = nullptr;

std::string json_string(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += *p;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += *p;
    }
  }
  return out + "\"";
}

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  GVariantIter* uris = nullptr;
  const gchar* startup = nullptr;
  g_variant_get(parameters, "(as&s)", &uris, &startup);
  std::string line = "{\"method\":" + json_string(method) + ",\"uris\":[";
  const gchar* uri = nullptr;
  bool first = true;
  while (g_variant_iter_loop(uris, "&s", &uri)) {
    if (!first) line += ",";
    line += json_string(uri);
    first = false;
  }
  g_variant_iter_free(uris);
  line += "]}\n";
  if (std::FILE* log = std::fopen(log_path, "a")) {
    std::fputs(line.c_str(), log);
    std::fclose(log);
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable kVtable = {on_call, nullptr, nullptr, {}};

struct Service {
  GDBusNodeInfo* info;
  GMainLoop* loop;
};

void on_bus(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* service = static_cast<Service*>(data);
  g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1",
                                    service->info->interfaces[0], &kVtable, nullptr, nullptr,
                                    nullptr);
}

void on_name(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  std::fflush(stdout);
}

// A name taken by another (or no bus at all) ends the stand-in.
void on_name_lost(GDBusConnection*, const gchar* name, gpointer data) {
  std::fprintf(stderr, "cannot own %s\n", name);
  g_main_loop_quit(static_cast<Service*>(data)->loop);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LOG_FILE\n", argv[0]);
    return 2;
  }
  log_path = argv[1];
  Service service{g_dbus_node_info_new_for_xml(kInterface, nullptr),
                  g_main_loop_new(nullptr, FALSE)};
  // The bus calls on_bus first, then on_name: the object is there before anyone can call it.
  guint owner =
      g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.FileManager1",
                     G_BUS_NAME_OWNER_FLAGS_NONE, on_bus, on_name, on_name_lost, &service, nullptr);
  g_main_loop_run(service.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(service.loop);
  g_dbus_node_info_unref(service.info);
  return 1;
}
