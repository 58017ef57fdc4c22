// The per-entry steps of the three tree modes. The order of the tests is the rule: for instance
// the filtered mode judges folders by the file hidden rule because that test comes first.
#include <algorithm>

#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/tree_building.hpp"
#include "commands/filesystem/unicode_text.hpp"

namespace tavin {
namespace {

using tree_building::add;
using tree_building::archive_node;
using tree_building::drop;
using tree_building::entry_folder_node;
using tree_building::file_node;
using tree_building::kNone;

bool begins_with_dot(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::string lowercase_extension(std::string_view name) {
  const auto extension = name_extension(name);
  return extension ? unicode_lowercase(*extension) : std::string();
}

bool is_empty_folder(const TreeDocument& tree, std::uint32_t folder) {
  return tree.nodes[folder].first_child == kNone;
}

}  // namespace

std::uint32_t entry_node(TreeBuild& build, const DirectoryEntry& entry) {
  const std::string_view name = entry.name;
  if (entry.is_directory) {
    if (begins_with_dot(name)) return kNone;
    return entry_folder_node(build, entry,
                             [&](const DirectoryEntry& child) { return entry_node(build, child); });
  }
  if (is_hidden_name(name)) return kNone;
  if (entry.is_archive) return add(build.tree, archive_node(name));
  const auto extension = name_extension(name);
  if (extension && is_excluded_extension(*extension)) return kNone;
  return add(build.tree, file_node(name));
}

std::uint32_t entry_node_filtered(TreeBuild& build, const DirectoryEntry& entry,
                                  const ExtensionSet& allowed, bool show_empty_folders) {
  const std::string_view name = entry.name;
  if (is_hidden_name(name)) return kNone;
  if (entry.is_directory) {
    const std::uint32_t node = entry_folder_node(build, entry, [&](const DirectoryEntry& child) {
      return entry_node_filtered(build, child, allowed, show_empty_folders);
    });
    if (node != kNone && !show_empty_folders && is_empty_folder(build.tree, node)) {
      drop(build.tree, node);
      return kNone;
    }
    return node;
  }
  if (entry.is_archive) return add(build.tree, archive_node(name));
  const std::string extension = lowercase_extension(name);
  if (is_excluded_extension(extension)) return kNone;
  if (!allowed.empty() && allowed.contains(extension)) return add(build.tree, file_node(name));
  if (!extension.empty()) return kNone;
  if ((is_env_file_name(name) && allowed.contains("env")) || is_ignore_file(name)) {
    return add(build.tree, file_node(name));
  }
  return kNone;
}

std::uint32_t entry_node_with_hidden(TreeBuild& build, const DirectoryEntry& entry,
                                     const ExtensionSet& allowed, bool show_empty_folders) {
  const std::string_view name = entry.name;
  if (entry.is_directory) {
    const std::uint32_t node = entry_folder_node(build, entry, [&](const DirectoryEntry& child) {
      return entry_node_with_hidden(build, child, allowed, show_empty_folders);
    });
    if (node == kNone) return kNone;
    bool hidden = false;
    if (begins_with_dot(name)) {
      hidden = true;
    } else if (is_empty_folder(build.tree, node)) {
      if (!show_empty_folders) {
        drop(build.tree, node);
        return kNone;
      }
    } else {
      hidden = true;
      tree_building::for_each_child(build.tree, node, [&](const TreeDocument::Node& child) {
        hidden = hidden && child.is_hidden;
      });
    }
    build.tree.nodes[node].is_hidden = hidden;
    return node;
  }
  if (entry.is_archive) return add(build.tree, archive_node(name));
  const std::string extension = lowercase_extension(name);
  if (is_excluded_extension(extension)) return kNone;
  const bool enabled = allowed.empty() || allowed.contains(extension) ||
                       (extension.empty() && is_env_file_name(name) && allowed.contains("env")) ||
                       (extension.empty() && is_ignore_file(name));
  TreeDocument::Node node = file_node(name);
  node.is_hidden = is_hidden_name(name) || !enabled;
  node.has_extension = !extension.empty();
  // The lower-cased extension is most often the one written in the name.
  if (node.extension != extension) node.extension = build.tree.keep(extension);
  return add(build.tree, node);
}

}  // namespace tavin
