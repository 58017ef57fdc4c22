#include "config/capability.hpp"

namespace tavin::config {

framework::Capability default_capability() {
  framework::Capability c;
  c.identifier = "default";
  c.windows = {"tavin-*", "main"};
  c.local = true;
  auto plain = [&](const char* id) { c.permissions.push_back({id, std::nullopt, std::nullopt}); };
  auto everywhere = [&](const char* id) {
    c.permissions.push_back({id, std::vector<nlohmann::json>{{{"path", "**/*"}}}, std::nullopt});
  };
  plain("core:default");
  for (const char* id :
       {"core:window:allow-center", "core:window:allow-close", "core:window:allow-create",
        "core:window:allow-maximize", "core:window:allow-minimize", "core:window:allow-set-focus",
        "core:window:allow-set-size", "core:window:allow-show", "core:window:allow-start-dragging",
        "core:window:allow-toggle-maximize", "core:window:allow-unmaximize",
        "core:window:allow-is-maximized", "core:webview:allow-create-webview-window",
        "aptabase:allow-track-event", "dialog:default", "dialog:allow-open", "dialog:allow-save",
        "fs:default"}) {
    plain(id);
  }
  // The settings import and export reach any file the user picks.
  everywhere("fs:allow-read-text-file");
  everywhere("fs:allow-read-dir");
  everywhere("fs:allow-write-text-file");
  plain("opener:default");
  plain("shell:allow-open");
  return c;
}

std::expected<framework::ResolvedCapability, std::string> resolve_default_capability(
    const framework::PermissionManifests& manifests) {
  // A fresh capability is built on each call, and the manifests are only read.
  return framework::resolve_capability(default_capability(), manifests);
}

}  // namespace tavin::config
