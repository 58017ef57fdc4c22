// The per-entry steps of the three tree modes. The order of the tests is the rule: for instance
// the filtered mode judges folders by the file hidden rule because that test comes first.
#include "base/unicode_text.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/tree_building.hpp"

namespace tavin {
namespace {

using tree_building::entry_folder;
using tree_building::is_empty_folder;
using tree_building::mark_file;
using tree_building::prune;

bool begins_with_dot(std::string_view name) { return !name.empty() && name.front() == '.'; }

// Empty when name_extension finds none; for example "Photo.JPG" gives "jpg".
std::string lowercase_extension(std::string_view name) {
  const auto extension = name_extension(name);
  return extension ? unicode_lowercase(*extension) : std::string();
}

// How the with-hidden mode writes a file's lower-cased extension, kept aside only when it is not
// the written one with its ASCII letters folded.
TreeDocument::ExtensionForm lowered_extension_form(TreeDocument& tree, const DirectoryEntry& entry,
                                                   const std::string& lowered) {
  if (lowered.empty()) return TreeDocument::kNoExtension;
  // A non-empty lowering means the name has an extension to dereference.
  const std::string_view written = *name_extension(entry.name);
  // For example "txt" is written as it stands, "JPG" is folded to "jpg" when written out, and only
  // a non-ASCII extension that lowering changes gets its own kept text.
  if (written == lowered) return TreeDocument::kAsWritten;
  if (is_ascii(written)) return TreeDocument::kAsciiLowered;
  tree.keep_extension(entry, lowered);
  return TreeDocument::kKept;
}

}  // namespace

// Folders whose names begin with '.' are skipped before being listed, other folders recurse
// through entry_folder, and files with hidden names or excluded extensions stay unmarked; archives
// are marked before the extension test, so their extensions are never checked.
void entry_node(TreeBuild& build, DirectoryEntry& entry) {
  const std::string_view name = entry.name;
  if (entry.is_directory) {
    if (begins_with_dot(name)) return;
    entry_folder(build, entry, [&](DirectoryEntry& child) { entry_node(build, child); });
    return;
  }
  if (is_hidden_name(name)) return;
  if (entry.is_archive) return mark_file(entry, TreeDocument::kArchive);
  const auto extension = name_extension(name);
  if (extension && is_excluded_extension(*extension)) return;
  mark_file(entry);
}

void entry_node_filtered(TreeBuild& build, DirectoryEntry& entry, const ExtensionSet& allowed,
                         bool show_empty_folders) {
  const std::string_view name = entry.name;
  if (is_hidden_name(name)) return;
  if (entry.is_directory) {
    const bool listed = entry_folder(build, entry, [&](DirectoryEntry& child) {
      entry_node_filtered(build, child, allowed, show_empty_folders);
    });
    // An empty folder is pruned after its listing unless show_empty_folders is set; a folder that
    // entry_folder did not list is left as it is.
    if (listed && !show_empty_folders && is_empty_folder(build.tree, entry)) {
      prune(build.tree, entry);
    }
    return;
  }
  if (entry.is_archive) return mark_file(entry, TreeDocument::kArchive);
  const std::string extension = lowercase_extension(name);
  if (is_excluded_extension(extension)) return;
  // With an empty allowed set no file with an extension gets past the next line, so only
  // extensionless ignore files show; for example allowed {"ts"} shows "App.TS" because its
  // extension lowers to "ts".
  if (!allowed.empty() && allowed.contains(extension)) return mark_file(entry);
  if (!extension.empty()) return;
  if ((is_env_file_name(name) && allowed.contains("env")) || is_ignore_file(name)) {
    mark_file(entry);
  }
}

// Unlike the filtered mode, hidden names and extensions that are not allowed are marked hidden
// instead of left out; only excluded extensions are dropped, and an empty allowed set enables
// every file.
void entry_node_with_hidden(TreeBuild& build, DirectoryEntry& entry, const ExtensionSet& allowed,
                            bool show_empty_folders) {
  const std::string_view name = entry.name;
  if (entry.is_directory) {
    const bool listed = entry_folder(build, entry, [&](DirectoryEntry& child) {
      entry_node_with_hidden(build, child, allowed, show_empty_folders);
    });
    if (!listed) return;
    bool hidden = false;
    // A folder is hidden when its name begins with '.' or, when it has children, when every child
    // that for_each_child gives is hidden; an empty folder that is kept stays visible.
    if (begins_with_dot(name)) {
      hidden = true;
    } else if (is_empty_folder(build.tree, entry)) {
      if (!show_empty_folders) return prune(build.tree, entry);
    } else {
      hidden = true;
      tree_building::for_each_child(build.tree, entry, [&](const DirectoryEntry& child) {
        hidden = hidden && TreeDocument::hidden(child);
      });
    }
    TreeDocument::mark(entry, TreeDocument::kFolder, TreeDocument::kNoExtension, hidden);
    return;
  }
  if (entry.is_archive) return mark_file(entry, TreeDocument::kArchive);
  const std::string extension = lowercase_extension(name);
  if (is_excluded_extension(extension)) return;
  const bool enabled = allowed.empty() || allowed.contains(extension) ||
                       (extension.empty() && is_env_file_name(name) && allowed.contains("env")) ||
                       (extension.empty() && is_ignore_file(name));
  TreeDocument::mark(entry, TreeDocument::kFile,
                     lowered_extension_form(build.tree, entry, extension),
                     is_hidden_name(name) || !enabled);
}

}  // namespace tavin
