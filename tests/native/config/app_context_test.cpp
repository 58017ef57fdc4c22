/*
 * Checks the context that build_app_context assembles from an empty asset table: the identity and
 * package fields, the security, plugin, build and bundle sections, and the settings of the one
 * window it declares. It also checks the default window icon's size and alpha bytes. Separate
 * tests check which inputs parse_semver and parse_url accept and reject. Each test builds its own
 * context, so no state is shared between them.
 */
#include "config/app_context.hpp"

#include <gtest/gtest.h>

namespace tavin::config {
namespace {

TEST(AppContext, IdentityPackageAndSections) {
  // An empty AssetTable is enough to build a whole context; with it no app icon is set, as the
  // last check of this test shows.
  auto ctx = build_app_context(framework::AssetTable{});
  EXPECT_EQ(ctx.config.product_name, "tavin");
  EXPECT_EQ(ctx.config.version, "1.0.2");
  EXPECT_EQ(ctx.config.identifier, "com.brenk.tavin");
  EXPECT_EQ(ctx.package_info.name, "tavin");
  EXPECT_EQ(ctx.package_info.crate_name, "tavin");
  // The package version must be split into the same numbers as the "1.0.2" string in the config.
  EXPECT_EQ(ctx.package_info.version.major, 1u);
  EXPECT_EQ(ctx.package_info.version.minor, 0u);
  EXPECT_EQ(ctx.package_info.version.patch, 2u);
  EXPECT_EQ(ctx.package_info.authors.size(), 13u);
  EXPECT_EQ(ctx.package_info.description.size(), 19u);
  EXPECT_FALSE(ctx.config.app.security.csp.has_value());
  EXPECT_FALSE(ctx.config.app.security.dev_csp.has_value());
  EXPECT_TRUE(ctx.config.app.security.headers.empty());
  EXPECT_FALSE(ctx.config.app.with_global_object);
  // Both parts are required, so plugins must be an empty object and not only something empty.
  EXPECT_TRUE(ctx.config.plugins.is_object() && ctx.config.plugins.empty());
  EXPECT_EQ(ctx.config.build.frontend_dist, "../dist");
  EXPECT_EQ(ctx.config.build.dev_url.scheme, "http");
  EXPECT_EQ(
      ctx.config.bundle.icons,
      (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                "icons/icon.icns", "icons/icon.ico"}));
  // No app manifest is granted, but a capability is present.
  EXPECT_FALSE(ctx.access.app_manifest);
  EXPECT_TRUE(ctx.access.capability.has_value());
  EXPECT_FALSE(ctx.app_icon.has_value());
}

TEST(AppContext, OneHiddenFramelessMainWindow) {
  auto ctx = build_app_context(framework::AssetTable{});
  // ASSERT rather than EXPECT, so an empty window list stops the test before windows[0] is read.
  ASSERT_EQ(ctx.config.app.windows.size(), 1u);
  const auto& w = ctx.config.app.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_TRUE(w.create);
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Tavin");
  EXPECT_EQ(w.width, 520);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.min_width, 520);
  EXPECT_EQ(w.min_height, 520);
  EXPECT_FALSE(w.max_width.has_value());
  EXPECT_FALSE(w.x.has_value());
  // The window starts hidden, not centered, and without decorations, yet it keeps its shadow.
  EXPECT_FALSE(w.center);
  EXPECT_FALSE(w.visible);
  EXPECT_FALSE(w.decorations);
  EXPECT_TRUE(w.shadow);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable);
  EXPECT_TRUE(w.focus && w.focusable && w.drag_drop_enabled);
  EXPECT_FALSE(w.fullscreen || w.maximized || w.transparent || w.always_on_top ||
               w.always_on_bottom || w.visible_on_all_workspaces || w.content_protected ||
               w.skip_taskbar || w.incognito || w.use_https_scheme || w.zoom_hotkeys_enabled ||
               w.browser_extensions_enabled || w.javascript_disabled);
  EXPECT_FALSE(w.devtools.has_value());
}

TEST(AppContext, DefaultIconIs32By32Rgba) {
  auto icon = default_window_icon();
  EXPECT_EQ(icon.width, 32u);
  EXPECT_EQ(icon.height, 32u);
  // 32 × 32 pixels × 4 bytes per RGBA pixel = 4096 bytes.
  EXPECT_EQ(icon.pixels.size(), 4096u);
  // Corners are transparent, the middle is not.
  EXPECT_EQ(icon.pixels[3], 0);
  // The middle pixel (16, 16) is pixel 16 × 32 + 16 = 528, its bytes start at 528 × 4 = 2112, and
  // its alpha byte is 2115. Index 3 above is the alpha byte of the top-left pixel.
  EXPECT_EQ(icon.pixels[(16 * 32 + 16) * 4 + 3], 255);
}

TEST(SemVer, ParsesReleasesAndRejectsMalformedText) {
  auto v = framework::parse_semver("1.0.2");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->major, 1u);
  EXPECT_EQ(v->patch, 2u);
  // The pre-release part after '-' and the build part after '+' are split off, and minor is read
  // as the number 10.
  auto pre = framework::parse_semver("2.10.0-beta.1+build.5");
  ASSERT_TRUE(pre.has_value());
  EXPECT_EQ(pre->minor, 10u);
  EXPECT_EQ(pre->pre, "beta.1");
  EXPECT_EQ(pre->build, "build.5");
  for (const char* bad :
       {"", "1", "1.0", "1.0.2.3", "01.0.2", "1.0.x", "1.0.2-", "1..2", "-1.0.2"}) {
    EXPECT_FALSE(framework::parse_semver(bad).has_value()) << bad;
  }
}

TEST(Url, ParsesSchemeHostPortAndPath) {
  // The URL has no path, so path must default to "/".
  auto u = framework::parse_url("http://localhost:1420");
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->scheme, "http");
  EXPECT_EQ(u->host, "localhost");
  EXPECT_EQ(u->port, 1420);
  EXPECT_EQ(u->path, "/");
  // Rejected in turn: no scheme, an empty host, a port above 65535, and an empty scheme.
  for (const char* bad : {"localhost:1420", "http://", "http://host:99999/", "://x"}) {
    EXPECT_FALSE(framework::parse_url(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tavin::config
