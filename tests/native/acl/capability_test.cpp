/*
 * Checks that the built-in permission manifests and the default capability resolve to the expected
 * command grants. The manifest tests check manifest names, default permissions, the fs permission
 * sets and a few exact command and scope lists. The capability tests feed those manifests to the
 * resolver. They compare each allowed command key with a list built from whitespace-separated
 * command names, and check the scope records that fs commands point to. A last test shows that a
 * single unknown permission makes the whole resolution fail.
 */
#include "config/capability.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "config/permission_manifests.hpp"

namespace tavin::config {
namespace {

using framework::CommandGrant;
using nlohmann::json;

// Splits the space-separated command list and prefixes each name with "plugin:<ns>|", so
// keys("shell", "open") gives {"plugin:shell|open"}. Runs of spaces are skipped by the stream
// extraction.
std::set<std::string> keys(const char* ns, const char* commands) {
  std::set<std::string> out;
  std::istringstream in(commands);
  std::string c;
  while (in >> c) out.insert(std::string("plugin:") + ns + "|" + c);
  return out;
}

// Builds the full set of command keys the default capability is expected to allow, one namespace
// at a time.
std::set<std::string> expected_keys() {
  std::set<std::string> all;
  // merge moves the new keys into the set, and a key already present is kept once.
  auto add = [&](const char* ns, const char* commands) { all.merge(keys(ns, commands)); };
  add("app",
      "bundle_type identifier name register_listener remove_listener version framework_version");
  add("aptabase", "track_event");
  add("dialog", "ask confirm message open save");
  add("event", "emit emit_to listen unlisten");
  // The two scope-app entries are fs permission identifiers, not commands, yet they appear as keys
  // in the resolved allow map.
  add("fs",
      "exists mkdir read_dir read_file read_text_file read_text_file_lines "
      "read_text_file_lines_next write_text_file scope-app-index scope-app-recursive");
  add("image", "from_bytes from_path new rgba size");
  add("menu",
      "append create_default get insert is_checked is_enabled items new popup prepend remove "
      "remove_at set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
      "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text");
  add("opener", "open_url reveal_item_in_dir");
  add("path", "basename dirname extname is_absolute join normalize resolve resolve_directory");
  add("resources", "close");
  add("shell", "open");
  add("tray",
      "get_by_id new remove_by_id set_icon set_icon_as_template set_menu "
      "set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip set_visible");
  add("webview",
      "create_webview_window get_all_webviews internal_toggle_devtools webview_position "
      "webview_size");
  add("window",
      "available_monitors center close create current_monitor cursor_position get_all_windows "
      "inner_position inner_size internal_toggle_maximize is_always_on_top is_closable "
      "is_decorated is_enabled is_focused is_fullscreen is_maximizable is_maximized "
      "is_minimizable is_minimized is_resizable is_visible maximize minimize monitor_from_point "
      "outer_position outer_size primary_monitor scale_factor set_focus set_size show "
      "start_dragging theme title toggle_maximize unmaximize");
  return all;
}

// Manifest names come back sorted, so "core" precedes every "core:..." name and the plain plugin
// names follow.
TEST(PermissionManifests, HoldTheFifteenManifests) {
  auto manifests = build_permission_manifests();
  std::vector<std::string> names;
  for (const auto& [name, m] : manifests) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"aptabase", "core", "core:app", "core:event",
                                             "core:image", "core:menu", "core:path",
                                             "core:resources", "core:tray", "core:webview",
                                             "core:window", "dialog", "fs", "opener", "shell"}));
  for (const auto& [name, m] : manifests) {
    // aptabase is the only manifest without a default permission.
    EXPECT_EQ(m.default_permission.has_value(), name != "aptabase") << name;
    if (m.default_permission) {
      EXPECT_EQ(m.default_permission->identifier, "default");
      EXPECT_EQ(m.default_permission->description, "");
    }
    EXPECT_FALSE(m.global_scope_schema.has_value());
    // fs is the only manifest allowed to carry permission sets.
    if (name != "fs") {
      EXPECT_TRUE(m.permission_sets.empty()) << name;
    }
    for (const auto& [id, p] : m.permissions) {
      EXPECT_EQ(id, p.identifier);
      // No permission in any manifest has a description, version, platform list or deny scope.
      EXPECT_FALSE(p.description || p.version || p.platforms || p.scope.deny) << name << " " << id;
    }
  }
  EXPECT_EQ(manifests.find("core:window")->permissions.size(), 152u);
  EXPECT_EQ(manifests.find("core:app")->permissions.size(), 28u);
  EXPECT_EQ(manifests.find("core:webview")->permissions.size(), 36u);
}

TEST(PermissionManifests, FsHasItsPermissionsAndSets) {
  auto manifests = build_permission_manifests();
  // The find result is dereferenced directly, so the test relies on the fs manifest being present.
  const auto& fs = *manifests.find("fs");
  EXPECT_EQ(fs.permissions.size(), 136u);
  EXPECT_EQ(fs.permission_sets.size(), 151u);
  // One permission can allow several commands, and their order is kept as listed.
  EXPECT_EQ(fs.permissions.at("allow-write-file").commands.allow,
            (std::vector<std::string>{"write_file", "open", "write"}));
  EXPECT_EQ(fs.permissions.at("allow-read-text-file-lines").commands.allow,
            (std::vector<std::string>{"read_text_file_lines", "read_text_file_lines_next"}));
  EXPECT_EQ(fs.permissions.at("deny-write-file").commands.deny,
            (std::vector<std::string>{"write_file"}));
  EXPECT_EQ(*fs.permissions.at("scope-home-recursive").scope.allow,
            (std::vector<json>{{{"path", "$HOME"}}, {{"path", "$HOME/**"}}}));
  // scope-app-index allows five path entries, and scope-app has "$APPDATA" as its third entry.
  EXPECT_EQ(fs.permissions.at("scope-app-index").scope.allow->size(), 5u);
  EXPECT_EQ(fs.permissions.at("scope-app").scope.allow->at(2), (json{{"path", "$APPDATA"}}));
  // This deny permission carries neither commands nor an allow scope.
  const auto& empty = fs.permissions.at("deny-webview-data-linux");
  EXPECT_TRUE(empty.commands.allow.empty() && empty.commands.deny.empty() && !empty.scope.allow);
  EXPECT_EQ(fs.permission_sets.at("allow-temp-write-recursive").permissions,
            (std::vector<std::string>{"write-all", "scope-temp-recursive"}));
  EXPECT_EQ(fs.permission_sets.at("deny-default").permissions,
            (std::vector<std::string>{"deny-webview-data-linux", "deny-webview-data-windows"}));
  // Identifier order.
  std::string previous;
  for (const auto& [id, p] : fs.permissions) {
    EXPECT_LT(previous, id);
    previous = id;
  }
  const auto& opener = *manifests.find("opener");
  // The opener default permission is a list of three other permission identifiers, in this order.
  EXPECT_EQ(opener.default_permission->permissions,
            (std::vector<std::string>{"allow-open-url", "allow-reveal-item-in-dir",
                                      "allow-default-urls"}));
}

TEST(Capability, ResolvesToTheGrantedKeys) {
  auto resolved = resolve_default_capability(build_permission_manifests());
  ASSERT_TRUE(resolved.has_value()) << resolved.error();
  std::set<std::string> got;
  // Only the keys are collected here, and the grant lists are checked one by one below.
  for (const auto& [key, grants] : resolved->allowed) got.insert(key);
  EXPECT_EQ(got, expected_keys());
  EXPECT_EQ(got.size(), 119u);
  EXPECT_TRUE(resolved->denied.empty());

  // A grant without a scope id, local origin and the patterns "tavin-*" and "main". scoped()
  // copies it and sets only the scope id.
  const CommandGrant plain{std::nullopt, {"tavin-*", "main"}, {}, framework::GrantOrigin::Local};
  auto scoped = [&](std::uint64_t id) {
    CommandGrant g = plain;
    g.scope_id = id;
    return g;
  };
  const auto& allowed = resolved->allowed;
  EXPECT_EQ(allowed.at("plugin:window|show"), std::vector<CommandGrant>{plain});
  // Two equal grants mean two permissions in the capability grant the same command, and both are
  // kept instead of merged.
  EXPECT_EQ(allowed.at("plugin:window|is_maximized"), (std::vector<CommandGrant>{plain, plain}));
  EXPECT_EQ(allowed.at("plugin:dialog|open"), (std::vector<CommandGrant>{plain, plain}));
  EXPECT_EQ(allowed.at("plugin:dialog|save"), (std::vector<CommandGrant>{plain, plain}));
  // Scope ids are numbered from 1 in the order the resolver meets scoped grants, here
  // read_text_file, read_dir and then write_text_file.
  EXPECT_EQ(allowed.at("plugin:fs|read_text_file"), (std::vector<CommandGrant>{plain, scoped(1)}));
  EXPECT_EQ(allowed.at("plugin:fs|read_dir"), (std::vector<CommandGrant>{plain, scoped(2)}));
  // write_text_file is granted only through a scoped permission, so its list holds no plain grant.
  EXPECT_EQ(allowed.at("plugin:fs|write_text_file"), std::vector<CommandGrant>{scoped(3)});

  ASSERT_EQ(resolved->command_scopes.size(), 3u);
  for (std::uint64_t id : {1, 2, 3}) {
    EXPECT_EQ(resolved->command_scopes.at(id).allow, (std::vector<json>{{{"path", "**/*"}}}));
    EXPECT_TRUE(resolved->command_scopes.at(id).deny.empty());
  }
  // fs gets an empty global scope, and opener gets the four URL patterns of its default URLs.
  ASSERT_EQ(resolved->global_scopes.size(), 2u);
  EXPECT_TRUE(resolved->global_scopes.at("fs").allow.empty());
  EXPECT_TRUE(resolved->global_scopes.at("fs").deny.empty());
  EXPECT_EQ(resolved->global_scopes.at("opener").allow,
            (std::vector<json>{{{"url", "mailto:*"}},
                               {{"url", "tel:*"}},
                               {{"url", "http://*"}},
                               {{"url", "https://*"}}}));
}

TEST(Capability, UnknownPermissionFailsTheResolution) {
  // Adds one unknown window permission to an otherwise valid default capability.
  auto capability = default_capability();
  capability.permissions.push_back({"core:window:allow-fly", std::nullopt, std::nullopt});
  auto resolved = framework::resolve_capability(capability, build_permission_manifests());
  ASSERT_FALSE(resolved.has_value());
  // The error text must name the unknown permission.
  EXPECT_NE(resolved.error().find("allow-fly"), std::string::npos);
}

}  // namespace
}  // namespace tavin::config
