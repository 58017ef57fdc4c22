/*
 * Builds the fixed start-up configuration: the single main window, the development server address,
 * the bundle icons, package metadata with the version parsed from kVersion, the default window
 * icon and the asset table. It also builds the access data, which is the permission manifests plus
 * the default capability resolved against them. A development address that fails to parse, a
 * version that is not valid semver, or a capability that fails to resolve throws
 * std::runtime_error, so a broken constant stops the build of the context rather than yielding a
 * partial one.
 */
#include "config/app_context.hpp"

#include <stdexcept>

#include "config/capability.hpp"
#include "config/permission_manifests.hpp"

namespace tavin::config {

framework::WindowSpec main_window_spec() {
  framework::WindowSpec w;
  w.label = "main";
  w.create = true;
  w.url = "index.html";
  w.title = "Tavin";
  w.width = 520;
  w.height = 800;
  // The minimum width equals the default width of 520, so the window can be widened but never made
  // narrower than it starts.
  w.min_width = 520;
  w.min_height = 520;
  w.center = false;
  // The window is created hidden and without system decorations, so it does not appear until
  // something shows it.
  w.visible = false;
  w.decorations = false;
  w.shadow = true;
  w.resizable = true;
  w.maximizable = true;
  w.minimizable = true;
  w.closable = true;
  w.focus = true;
  w.focusable = true;
  w.fullscreen = false;
  w.maximized = false;
  w.transparent = false;
  w.always_on_top = false;
  w.always_on_bottom = false;
  w.visible_on_all_workspaces = false;
  w.content_protected = false;
  w.skip_taskbar = false;
  w.drag_drop_enabled = true;
  w.incognito = false;
  w.use_https_scheme = false;
  w.zoom_hotkeys_enabled = false;
  w.browser_extensions_enabled = false;
  w.javascript_disabled = false;
  return w;
}

framework::AppContext build_app_context(framework::AssetTable assets) {
  framework::AppContext ctx;
  auto& config = ctx.config;
  config.product_name = kProductName;
  config.version = kVersion;
  config.identifier = kIdentifier;

  config.app.windows.push_back(main_window_spec());

  auto dev_url = framework::parse_url("http://localhost:1420");
  // The address is a fixed text, so a parse failure here can only come from this literal.
  if (!dev_url) throw std::runtime_error("invalid development server address");
  config.build.dev_url = *dev_url;
  config.build.frontend_dist = "../dist";

  config.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                         "icons/icon.icns", "icons/icon.ico"};

  config.app.security.csp = std::nullopt;
  config.app.security.dev_csp = std::nullopt;
  config.app.with_global_object = false;
  config.plugins = nlohmann::json::object();

  auto version = framework::parse_semver(kVersion);
  if (!version) throw std::runtime_error("invalid package version");
  ctx.package_info = {.name = kProductName,
                      .version = *version,
                      .authors = "Brenk Studios",
                      .description = "Project docs reader",
                      .crate_name = kProductName};

  // The manifests are stored first, and the capability is then resolved against that stored copy,
  // so both come from the same table.
  ctx.access.manifests = build_permission_manifests();
  auto capability = resolve_default_capability(ctx.access.manifests);
  // Resolution returns an error string instead of a value; it becomes the exception message.
  if (!capability) throw std::runtime_error(capability.error());
  ctx.access.capability = std::move(*capability);
  ctx.access.app_manifest = false;

  ctx.default_window_icon = default_window_icon();
  // The asset table was taken by value, so it is moved into the context rather than copied a
  // second time.
  ctx.assets = std::move(assets);
  return ctx;
}

}  // namespace tavin::config
