/*
 * Routes program commands by name to their bodies. kCommands pairs each name with a lambda that
 * reads the request's arguments through CommandCall::run, or spawns a task, and passes them on.
 * find_command looks a name up in an index built once, which groups the entries by name length.
 * handle_invoke and is_program_command both use that lookup, and handle_invoke wraps the request
 * in a CommandCall only when the name is known.
 */
#include "lib/router.hpp"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "commands/filesystem/archive_extraction.hpp"
#include "commands/filesystem/file_content_commands.hpp"
#include "commands/filesystem/file_operation_commands.hpp"
#include "commands/filesystem/folder_scan.hpp"
#include "commands/filesystem/search_files.hpp"
#include "commands/filesystem/search_options.hpp"
#include "commands/filesystem/tree_commands.hpp"
#include "commands/updater/check_for_updates.hpp"
#include "framework/command_call.hpp"
#include "lib/window_bounds.hpp"
#include "watcher/watch_commands.hpp"

namespace tavin {

namespace {

using framework::CommandCall;
using Strings = std::vector<std::string>;
using OptionalBool = std::optional<bool>;

// serve is a plain function pointer, so each lambda in the table must capture nothing; the bodies
// that need c.app() capture c in the inner lambda instead.
struct Entry {
  std::string_view name;
  void (*serve)(CommandCall&);
};

// The program commands. Each entry reads its arguments by key, in order, with their types
// (`c.run<std::string, Strings>({"path", "allowedExtensions"}, body)`), and hands them to the
// body, which returns a CommandResult. A body that needs more than its arguments is handed it in
// the lambda (`c.app()`, `c.app().state<ArchiveExtractionState>()`); a success value is written
// with the `to_json` beside its record.
constexpr Entry kCommands[] = {
    {"read_directory_tree",
     [](CommandCall& c) { c.run<std::string>({"path"}, read_directory_tree); }},
    {"read_directory_tree_filtered",
     [](CommandCall& c) {
       c.run<std::string, Strings, OptionalBool>({"path", "allowedExtensions", "showEmptyFolders"},
                                                 read_directory_tree_filtered);
     }},
    {"read_directory_tree_with_hidden",
     [](CommandCall& c) {
       c.run<std::string, Strings, OptionalBool>({"path", "allowedExtensions", "showEmptyFolders"},
                                                 read_directory_tree_with_hidden);
     }},
    {"read_file_content", [](CommandCall& c) { c.run<std::string>({"path"}, read_file_content); }},
    {"file_is_utf8", [](CommandCall& c) { c.run<std::string>({"path"}, file_is_utf8); }},
    {"read_file_base64",
     [](CommandCall& c) {
       c.run<std::string, std::optional<double>>({"path", "maxBytes"}, read_file_base64);
     }},
    {"write_file_content",
     [](CommandCall& c) {
       c.run<std::string, std::string>({"path", "content"}, write_file_content);
     }},
    {"scan_folder_file_types",
     [](CommandCall& c) { c.run<std::string>({"path"}, &scan_folder_file_types); }},
    {"search_files",
     [](CommandCall& c) {
       c.run<std::string, std::string, SearchOptions>({"path", "query", "options"}, &search_files);
     }},
    {"create_file", [](CommandCall& c) { c.run<std::string>({"path"}, create_file); }},
    {"create_directory", [](CommandCall& c) { c.run<std::string>({"path"}, create_directory); }},
    {"rename_path",
     [](CommandCall& c) {
       c.run<std::string, std::string>({"oldPath", "newPath"}, rename_path);
     }},
    {"delete_path", [](CommandCall& c) { c.run<std::string>({"path"}, delete_path); }},
    {"start_watching",
     [](CommandCall& c) {
       c.run<std::string, std::string>({"path", "watcherId"},
                                       [&c](const std::string& path, const std::string& id) {
                                         return start_watching(c.app(), path, id);
                                       });
     }},
    {"stop_watching",
     [](CommandCall& c) {
       c.run<std::string>({"watcherId"},
                          [&c](const std::string& id) { return stop_watching(c.app(), id); });
     }},
    {"extract_archive",
     [](CommandCall& c) {
       c.run<std::string>({"archivePath"}, [&c](const std::string& path) {
         // Both archive commands reach the one ArchiveExtractionState the application manages, so
         // cleanup works on the same state object that extraction used.
         return extract_archive(path, c.app().state<ArchiveExtractionState>());
       });
     }},
    {"cleanup_archive",
     [](CommandCall& c) {
       c.run<std::string>({"archivePath"}, [&c](const std::string& path) {
         return cleanup_archive(path, c.app().state<ArchiveExtractionState>());
       });
     }},
    {"cleanup_all_archives",
     [](CommandCall& c) {
       c.run<>({}, [&c] { return cleanup_all_archives(c.app().state<ArchiveExtractionState>()); });
     }},
    {"set_window_bounds",
     [](CommandCall& c) {
       // Keys pair with the template types by position: width goes to the first double, and
       // minHeight to the last.
       c.run<double, double, bool, bool, double, double>(
           {"width", "height", "center", "maximized", "minWidth", "minHeight"},
           [&c](double width, double height, bool center, bool maximized, double min_width,
                double min_height) {
             return set_window_bounds(c.app(), width, height, center, maximized, min_width,
                                      min_height);
           });
     }},
    {"get_window_bounds",
     [](CommandCall& c) { c.run<>({}, [&c] { return get_window_bounds(c.app()); }); }},
    {"check_for_updates", [](CommandCall& c) { c.spawn([] { return check_for_updates(); }); }},
};

// This equals the length of read_directory_tree_with_hidden, the longest name; a longer entry
// would index past the groups array when the index is built.
constexpr std::size_t kMaxNameLength = 31;

// Entries grouped by name length, so a name is compared only with the names of its length.
struct ByLength {
  std::array<std::vector<const Entry*>, kMaxNameLength + 1> groups;
  ByLength() {
    // Each group keeps the order of kCommands.
    for (const Entry& e : kCommands) groups[e.name.size()].push_back(&e);
  }
};

const Entry* find_command(std::string_view name) {
  // A function-local static is built once, on the first lookup, and the language makes its
  // initialisation thread-safe.
  static const ByLength index;
  if (name.size() > kMaxNameLength) return nullptr;
  for (const Entry* e : index.groups[name.size()]) {
    // The lengths already match, so memcmp over that many bytes is an exact match;
    // check_for_updates (17 bytes) is compared only with read_file_content, the other 17-byte
    // name.
    if (std::memcmp(e->name.data(), name.data(), name.size()) == 0) return e;
  }
  return nullptr;
}

}  // namespace

bool is_program_command(std::string_view name) { return find_command(name) != nullptr; }

bool handle_invoke(const std::shared_ptr<framework::CommandRequest>& request) {
  const Entry* entry = find_command(request->name());
  if (entry == nullptr) return false;
  // The request is wrapped only for known names; serve answers through call, or starts the task
  // that will answer.
  CommandCall call(request);
  entry->serve(call);
  return true;
}

}  // namespace tavin
