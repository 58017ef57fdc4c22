/*
 * Builds the table of permission manifests, keyed by module name, that the default capability is
 * resolved against. Most manifests come from commands_manifest. It gives each command an allow-
 * and a deny- permission, with the underscores of the identifier turned into dashes, plus an
 * optional default set of permission names. The fs manifest adds grouped command permissions, path
 * scopes for each base folder variable and for the app folders, and sets that pair a command group
 * with a scope. Every insertion uses insert_or_assign, so a later entry with the same identifier
 * replaces the earlier one.
 */
#include "config/permission_manifests.hpp"

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavin::config {

using framework::Permission;
using framework::PermissionManifest;
using framework::PermissionManifests;
using framework::PermissionSet;
using nlohmann::json;
using Names = std::vector<std::string>;

namespace {

// The argument is taken by copy; "read_text_file" becomes "read-text-file". Only identifiers are
// dashed, while the command names in the lists keep their underscores.
std::string dashed(std::string command) {
  for (char& c : command) {
    if (c == '_') c = '-';
  }
  return command;
}

// A default set is always identified as "default" and has an empty description; its members are
// names of permissions or sets, given as they stand.
PermissionSet default_set(Names members) {
  return PermissionSet{"default", "", std::move(members)};
}

// The key is copied out first because the argument order of one call is unspecified, and p is
// moved in the same call.
void add(PermissionManifest& m, Permission p) {
  std::string id = p.identifier;
  m.permissions.insert_or_assign(std::move(id), std::move(p));
}

// Only the allow list of commands is set; the scope and deny list stay as default-constructed.
Permission allowing(std::string id, Names commands) {
  Permission p;
  p.identifier = std::move(id);
  p.commands.allow = std::move(commands);
  return p;
}

Permission scope_only(std::string id, const Names& paths, const char* key) {
  Permission p;
  p.identifier = std::move(id);
  std::vector<json> allow;
  for (const auto& path : paths) allow.push_back(json{{key, path}});
  p.scope.allow = std::move(allow);
  return p;
}

// The allow-/deny- pair of every command.
void add_command_pairs(PermissionManifest& m, const Names& commands) {
  // For "read_dir" this adds "allow-read-dir", which allows read_dir, and "deny-read-dir", which
  // denies it.
  for (const auto& c : commands) {
    add(m, allowing("allow-" + dashed(c), {c}));
    Permission deny;
    deny.identifier = "deny-" + dashed(c);
    deny.commands.deny = {c};
    add(m, std::move(deny));
  }
}

// With nullopt the manifest has no default permission set; otherwise the names go in as given.
PermissionManifest commands_manifest(const Names& commands, std::optional<Names> defaults) {
  PermissionManifest m;
  if (defaults) m.default_permission = default_set(std::move(*defaults));
  add_command_pairs(m, commands);
  return m;
}

// "allow-version" for each of "version", ...
Names allow_names(std::initializer_list<const char*> commands) {
  Names out;
  for (const char* c : commands) out.push_back("allow-" + dashed(c));
  return out;
}

// These commands are turned into allow/deny pairs for core:window; only the subset named at that
// call enters its default set.
const Names kWindowCommands = {"available_monitors",
                               "center",
                               "close",
                               "create",
                               "current_monitor",
                               "cursor_position",
                               "destroy",
                               "get_all_windows",
                               "hide",
                               "inner_position",
                               "inner_size",
                               "internal_toggle_maximize",
                               "is_always_on_top",
                               "is_closable",
                               "is_decorated",
                               "is_enabled",
                               "is_focused",
                               "is_fullscreen",
                               "is_maximizable",
                               "is_maximized",
                               "is_minimizable",
                               "is_minimized",
                               "is_resizable",
                               "is_visible",
                               "maximize",
                               "minimize",
                               "monitor_from_point",
                               "outer_position",
                               "outer_size",
                               "primary_monitor",
                               "request_user_attention",
                               "scale_factor",
                               "set_always_on_bottom",
                               "set_always_on_top",
                               "set_background_color",
                               "set_badge_count",
                               "set_badge_label",
                               "set_closable",
                               "set_content_protected",
                               "set_cursor_grab",
                               "set_cursor_icon",
                               "set_cursor_position",
                               "set_cursor_visible",
                               "set_decorations",
                               "set_effects",
                               "set_enabled",
                               "set_focus",
                               "set_focusable",
                               "set_fullscreen",
                               "set_icon",
                               "set_ignore_cursor_events",
                               "set_max_size",
                               "set_maximizable",
                               "set_min_size",
                               "set_minimizable",
                               "set_overlay_icon",
                               "set_position",
                               "set_progress_bar",
                               "set_resizable",
                               "set_shadow",
                               "set_simple_fullscreen",
                               "set_size",
                               "set_size_constraints",
                               "set_skip_taskbar",
                               "set_theme",
                               "set_title",
                               "set_title_bar_style",
                               "set_visible_on_all_workspaces",
                               "show",
                               "start_dragging",
                               "start_resize_dragging",
                               "theme",
                               "title",
                               "toggle_maximize",
                               "unmaximize",
                               "unminimize"};

const Names kMenuCommands = {"append",
                             "create_default",
                             "get",
                             "insert",
                             "is_checked",
                             "is_enabled",
                             "items",
                             "new",
                             "popup",
                             "prepend",
                             "remove",
                             "remove_at",
                             "set_accelerator",
                             "set_as_app_menu",
                             "set_as_help_menu_for_nsapp",
                             "set_as_window_menu",
                             "set_as_windows_menu_for_nsapp",
                             "set_checked",
                             "set_enabled",
                             "set_icon",
                             "set_text",
                             "text"};

const Names kFsCommands = {"copy_file",
                           "create",
                           "exists",
                           "fstat",
                           "ftruncate",
                           "lstat",
                           "mkdir",
                           "open",
                           "read",
                           "read_dir",
                           "read_file",
                           "read_text_file",
                           "read_text_file_lines",
                           "read_text_file_lines_next",
                           "remove",
                           "rename",
                           "seek",
                           "size",
                           "stat",
                           "truncate",
                           "unwatch",
                           "watch",
                           "write",
                           "write_file",
                           "write_text_file"};

// Each name is used twice: as the variable "$NAME" in scope paths and in lower case in
// identifiers, such as "scope-home".
const Names kBaseFolders = {"APPCACHE",  "APPCONFIG", "APPDATA",  "APPLOCALDATA", "APPLOG",
                            "AUDIO",     "CACHE",     "CONFIG",   "DATA",         "DESKTOP",
                            "DOCUMENT",  "DOWNLOAD",  "EXE",      "FONT",         "HOME",
                            "LOCALDATA", "LOG",       "PICTURE",  "PUBLIC",       "RESOURCE",
                            "RUNTIME",   "TEMP",      "TEMPLATE", "VIDEO"};

std::string lower(std::string s) {
  // The cast to unsigned char keeps tolower defined for bytes above 0x7f.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

PermissionManifest fs_manifest() {
  PermissionManifest m;
  // The first two members are permissions added below; "deny-default" is a set added at the end of
  // this function.
  m.default_permission =
      default_set({"create-app-specific-dirs", "read-app-specific-dirs-recursive", "deny-default"});
  add_command_pairs(m, kFsCommands);
  // The pair loop above already made "allow-read-text-file-lines" for one command; this replaces
  // it with a permission allowing both line commands.
  add(m, allowing("allow-read-text-file-lines",
                  {"read_text_file_lines", "read_text_file_lines_next"}));
  // This likewise replaces the "allow-write-file" made by the pair loop, widening it from
  // write_file alone to write_file, open and write.
  add(m, allowing("allow-write-file", {"write_file", "open", "write"}));

  add(m, allowing("create-app-specific-dirs", {"mkdir", "scope-app-index"}));
  add(m, allowing("read-app-specific-dirs-recursive",
                  {"read_dir", "read_file", "read_text_file", "read_text_file_lines",
                   "read_text_file_lines_next", "exists", "scope-app-recursive"}));
  add(m, allowing("read-all", {"read_dir", "read_file", "read", "open", "read_text_file",
                               "read_text_file_lines", "read_text_file_lines_next", "seek", "stat",
                               "lstat", "fstat", "exists", "watch", "unwatch"}));
  add(m, allowing("read-dirs", {"read_dir", "stat", "lstat", "fstat", "exists"}));
  add(m, allowing("read-files",
                  {"read_file", "read", "open", "read_text_file", "read_text_file_lines",
                   "read_text_file_lines_next", "seek", "stat", "lstat", "fstat", "exists"}));
  add(m, allowing("read-meta", {"read_dir", "stat", "lstat", "fstat", "exists", "size"}));
  add(m, allowing("write-all", {"mkdir", "create", "copy_file", "remove", "rename", "truncate",
                                "ftruncate", "write", "write_file", "write_text_file"}));
  add(m, allowing("write-files", {"create", "copy_file", "remove", "rename", "truncate",
                                  "ftruncate", "write", "write_file", "write_text_file"}));
  // These three identifiers exist with empty allow lists, so other entries can name them.
  for (const char* id : {"scope", "deny-webview-data-linux", "deny-webview-data-windows"}) {
    add(m, allowing(id, {}));
  }

  for (const auto& var : kBaseFolders) {
    const std::string v = "$" + var, x = lower(var);
    add(m, scope_only("scope-" + x, {v, v + "/*"}, "path"));
    add(m, scope_only("scope-" + x + "-index", {v}, "path"));
    add(m, scope_only("scope-" + x + "-recursive", {v, v + "/**"}, "path"));
  }
  // The app scopes merge the five app folder variables: scope-app and scope-app-recursive get ten
  // paths each, and scope-app-index gets five. No base folder lowercases to "app", so these names
  // do not collide with the loop above.
  const Names app_vars = {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"};
  Names app, app_index, app_recursive;
  for (const auto& v : app_vars) {
    app.insert(app.end(), {v, v + "/*"});
    app_index.push_back(v);
    app_recursive.insert(app_recursive.end(), {v, v + "/**"});
  }
  add(m, scope_only("scope-app", app, "path"));
  add(m, scope_only("scope-app-index", app_index, "path"));
  add(m, scope_only("scope-app-recursive", app_recursive, "path"));

  // "app" plus the 24 lowered base folders gives 25 folder names.
  Names folders = {"app"};
  for (const auto& var : kBaseFolders) folders.push_back(lower(var));
  std::sort(folders.begin(), folders.end());
  // Sets go in a separate map from permissions, and the key is copied before id is moved, for the
  // same reason as in add.
  auto add_set = [&](std::string id, Names members) {
    std::string key = id;
    m.permission_sets.insert_or_assign(std::move(key),
                                       PermissionSet{std::move(id), "", std::move(members)});
  };
  // Each folder gets six sets, 150 in all; "allow-home-read", for example, holds read-all and
  // scope-home.
  for (const auto& x : folders) {
    add_set("allow-" + x + "-meta", {"read-meta", "scope-" + x + "-index"});
    add_set("allow-" + x + "-meta-recursive", {"read-meta", "scope-" + x + "-recursive"});
    add_set("allow-" + x + "-read", {"read-all", "scope-" + x});
    add_set("allow-" + x + "-read-recursive", {"read-all", "scope-" + x + "-recursive"});
    add_set("allow-" + x + "-write", {"write-all", "scope-" + x});
    add_set("allow-" + x + "-write-recursive", {"write-all", "scope-" + x + "-recursive"});
  }
  // This is the set named by the default set above; it gathers the two empty deny permissions.
  add_set("deny-default", {"deny-webview-data-linux", "deny-webview-data-windows"});
  return m;
}

PermissionManifest opener_manifest() {
  // The default set names two command permissions and one scope permission added just below.
  PermissionManifest m =
      commands_manifest({"open_path", "open_url", "reveal_item_in_dir"},
                        Names{"allow-open-url", "allow-reveal-item-in-dir", "allow-default-urls"});
  // URL patterns use the key "url" rather than "path", so scope_only is called with that key.
  add(m, scope_only("allow-default-urls", {"mailto:*", "tel:*", "http://*", "https://*"}, "url"));
  return m;
}

}  // namespace

PermissionManifests build_permission_manifests() {
  PermissionManifests all;
  // This manifest has allow/deny pairs only and no default set.
  all.insert_or_assign("aptabase", commands_manifest({"track_event"}, std::nullopt));

  // core has no permissions of its own; its default set only names the default sets of the core:
  // modules by the form "core:module:default".
  PermissionManifest core;
  core.default_permission =
      default_set({"core:path:default", "core:event:default", "core:window:default",
                   "core:webview:default", "core:app:default", "core:image:default",
                   "core:resources:default", "core:menu:default", "core:tray:default"});
  all.insert_or_assign("core", std::move(core));

  // The default set covers only the listed subset; app_hide, set_app_theme and others have pairs
  // but no place in it.
  all.insert_or_assign(
      "core:app",
      commands_manifest({"app_hide", "app_show", "bundle_type", "default_window_icon",
                         "fetch_data_store_identifiers", "identifier", "name", "register_listener",
                         "remove_data_store", "remove_listener", "set_app_theme",
                         "set_dock_visibility", "version", "framework_version"},
                        allow_names({"version", "name", "framework_version", "identifier",
                                     "bundle_type", "register_listener", "remove_listener"})));
  all.insert_or_assign("core:event",
                       commands_manifest({"emit", "emit_to", "listen", "unlisten"},
                                         allow_names({"listen", "unlisten", "emit", "emit_to"})));
  all.insert_or_assign(
      "core:image",
      commands_manifest({"from_bytes", "from_path", "new", "rgba", "size"},
                        allow_names({"new", "from_bytes", "from_path", "rgba", "size"})));
  all.insert_or_assign(
      "core:menu", commands_manifest(kMenuCommands, allow_names({"new",
                                                                 "append",
                                                                 "prepend",
                                                                 "insert",
                                                                 "remove",
                                                                 "remove_at",
                                                                 "items",
                                                                 "get",
                                                                 "popup",
                                                                 "create_default",
                                                                 "set_as_app_menu",
                                                                 "set_as_window_menu",
                                                                 "text",
                                                                 "set_text",
                                                                 "is_enabled",
                                                                 "set_enabled",
                                                                 "set_accelerator",
                                                                 "set_as_windows_menu_for_nsapp",
                                                                 "set_as_help_menu_for_nsapp",
                                                                 "is_checked",
                                                                 "set_checked",
                                                                 "set_icon"})));
  all.insert_or_assign(
      "core:path",
      commands_manifest({"basename", "dirname", "extname", "is_absolute", "join", "normalize",
                         "resolve", "resolve_directory"},
                        allow_names({"resolve_directory", "resolve", "normalize", "join", "dirname",
                                     "extname", "basename", "is_absolute"})));
  all.insert_or_assign("core:resources", commands_manifest({"close"}, allow_names({"close"})));
  all.insert_or_assign(
      "core:tray",
      commands_manifest({"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                         "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
                         "set_title", "set_tooltip", "set_visible"},
                        allow_names({"new", "get_by_id", "remove_by_id", "set_icon", "set_menu",
                                     "set_tooltip", "set_title", "set_visible", "set_temp_dir_path",
                                     "set_icon_as_template", "set_show_menu_on_left_click"})));
  // Only four of the eighteen webview commands are in the default set; creating a webview window
  // needs an explicit permission.
  all.insert_or_assign(
      "core:webview",
      commands_manifest(
          {"clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
           "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize",
           "set_webview_background_color", "set_webview_focus", "set_webview_position",
           "set_webview_size", "set_webview_zoom", "webview_close", "webview_hide",
           "webview_position", "webview_show", "webview_size"},
          allow_names({"get_all_webviews", "webview_position", "webview_size",
                       "internal_toggle_devtools"})));
  all.insert_or_assign(
      "core:window",
      commands_manifest(kWindowCommands,
                        allow_names({"get_all_windows",    "scale_factor",
                                     "inner_position",     "outer_position",
                                     "inner_size",         "outer_size",
                                     "is_fullscreen",      "is_minimized",
                                     "is_maximized",       "is_focused",
                                     "is_decorated",       "is_resizable",
                                     "is_maximizable",     "is_minimizable",
                                     "is_closable",        "is_visible",
                                     "is_enabled",         "title",
                                     "current_monitor",    "primary_monitor",
                                     "monitor_from_point", "available_monitors",
                                     "cursor_position",    "theme",
                                     "is_always_on_top",   "internal_toggle_maximize"})));
  all.insert_or_assign(
      "dialog", commands_manifest({"ask", "confirm", "message", "open", "save"},
                                  allow_names({"ask", "confirm", "message", "save", "open"})));
  all.insert_or_assign("fs", fs_manifest());
  all.insert_or_assign("opener", opener_manifest());
  // The shell default allows only open; execute, kill, spawn and stdin_write have pairs but stay
  // outside the default.
  all.insert_or_assign("shell",
                       commands_manifest({"execute", "kill", "open", "spawn", "stdin_write"},
                                         allow_names({"open"})));
  // The table holds 15 manifests.
  return all;
}

}  // namespace tavin::config
