#include "framework/gtk/desktop.hpp"

#include <gio/gio.h>

#include <filesystem>

namespace tavin::framework::gtk {

namespace {

std::expected<void, std::string> failed(GError* error) {
  std::string text = error ? error->message : "failed";
  if (error) g_error_free(error);
  return std::unexpected(text);
}

}  // namespace

std::expected<void, std::string> GioDesktop::open_uri(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return failed(error);
  return {};
}

std::expected<void, std::string> GioDesktop::reveal(const std::string& path) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (!uri) return failed(error);
  std::string item_uri = uri;
  g_free(uri);

  if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
    const gchar* uris[] = {item_uri.c_str(), nullptr};
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
    g_object_unref(bus);
    if (reply) {
      g_variant_unref(reply);
      return {};
    }
  }
  // No file manager answers on the bus: open the folder that holds the item.
  std::string folder = std::filesystem::path(path).parent_path().string();
  gchar* folder_uri = g_filename_to_uri(folder.empty() ? "/" : folder.c_str(), nullptr, &error);
  if (!folder_uri) return failed(error);
  std::string target = folder_uri;
  g_free(folder_uri);
  return open_uri(target);
}

}  // namespace tavin::framework::gtk
