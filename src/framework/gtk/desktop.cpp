#include "framework/gtk/desktop.hpp"

#include <gio/gio.h>

#include <filesystem>
#include <memory>
#include <set>

#include "framework/gtk/main_thread.hpp"
#include "framework/gtk/software_gl.hpp"

namespace tavin::framework::gtk {

namespace {

// The file manager's interface on the session bus.
constexpr const char* kFileManagerName = "org.freedesktop.FileManager1";
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";
// A file manager that is slow to start still gets a few seconds before its folder opens instead.
constexpr int kShowItemsTimeoutMillis = 5000;

std::string error_text(GError* error) {
  std::string text = error ? error->message : "failed";
  if (error) g_error_free(error);
  return text;
}

std::expected<std::string, std::string> file_uri(const std::string& path) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (!uri) return std::unexpected(error_text(error));
  std::string out = uri;
  g_free(uri);
  return out;
}

struct RevealJob {
  GioDesktop* desktop;
  std::vector<std::string> paths;
  std::vector<std::string> uris;
  plugins::Desktop::Done done;
};

// No file manager took the items: open each folder that holds one.
void open_folders(std::unique_ptr<RevealJob> job) {
  std::set<std::string> opened;
  for (const auto& path : job->paths) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string("/") : parent.string();
    if (!opened.insert(folder).second) continue;
    auto uri = file_uri(folder);
    auto shown = uri ? job->desktop->open_uri(*uri) : std::unexpected(uri.error());
    if (!shown)
      return job->done(std::unexpected("Failed to reveal " + path + ": " + shown.error()));
  }
  job->done({});
}

void on_items_shown(GObject* bus, GAsyncResult* result, gpointer data) {
  guarded([&] {
    std::unique_ptr<RevealJob> job(static_cast<RevealJob*>(data));
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
    if (!reply) return open_folders(std::move(job));
    g_variant_unref(reply);
    job->done({});
  });
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
  guarded([&] {
    std::unique_ptr<RevealJob> job(static_cast<RevealJob*>(data));
    GDBusConnection* bus = g_bus_get_finish(result, nullptr);
    if (!bus) return open_folders(std::move(job));
    std::vector<const gchar*> uris;
    for (const auto& uri : job->uris) uris.push_back(uri.c_str());
    uris.push_back(nullptr);
    g_dbus_connection_call(bus, kFileManagerName, kFileManagerPath, kFileManagerName, "ShowItems",
                           g_variant_new("(^ass)", uris.data(), ""), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, kShowItemsTimeoutMillis, nullptr, on_items_shown,
                           job.release());
    g_object_unref(bus);
  });
}

}  // namespace

std::expected<void, std::string> GioDesktop::open_uri(const std::string& uri) {
  // What the program set for itself stays out of the environment of what it opens.
  GAppLaunchContext* context = g_app_launch_context_new();
  for (const auto& name : environment_set_here()) {
    g_app_launch_context_unsetenv(context, name.c_str());
  }
  GError* error = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(uri.c_str(), context, &error);
  g_object_unref(context);
  if (!launched) return std::unexpected(error_text(error));
  return {};
}

void GioDesktop::reveal(const std::vector<std::string>& paths, Done done) {
  auto job = std::make_unique<RevealJob>(RevealJob{this, paths, {}, std::move(done)});
  for (const auto& path : paths) {
    auto uri = file_uri(path);
    if (!uri) return job->done(std::unexpected("Failed to reveal " + path + ": " + uri.error()));
    job->uris.push_back(std::move(*uri));
  }
  // Both steps run on the main loop, so a slow bus never holds up the windows.
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, job.release());
}

}  // namespace tavin::framework::gtk
