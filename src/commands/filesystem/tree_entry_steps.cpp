// The per-entry steps of the three tree modes. The order of the tests is the rule: for instance
// the filtered mode judges folders by the file hidden rule because that test comes first.
#include <algorithm>

#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/path_names.hpp"
#include "commands/filesystem/tree_building.hpp"
#include "commands/filesystem/unicode_text.hpp"

namespace tavin {
namespace {

using tree_building::archive_node;
using tree_building::file_node;
using tree_building::folder_node;

bool begins_with_dot(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::string lowercase_extension(std::string_view name) {
  const auto extension = name_extension(name);
  return extension ? unicode_lowercase(*extension) : std::string();
}

bool is_empty_folder(const FileTreeNode& node) { return node.children && node.children->empty(); }

}  // namespace

std::optional<FileTreeNode> entry_node(const std::string& folder_path, const DirectoryEntry& entry,
                                       TreeWalk& walk) {
  const std::string& name = entry.name;
  std::string path = join_path(folder_path, name);
  if (entry.is_directory) {
    if (begins_with_dot(name)) return std::nullopt;
    return folder_node(entry, std::move(path), walk,
                       [&](const std::string& folder, const DirectoryEntry& child) {
                         return entry_node(folder, child, walk);
                       });
  }
  if (is_hidden_name(name)) return std::nullopt;
  if (is_archive_name(name)) return archive_node(name, std::move(path));
  const auto extension = name_extension(name);
  if (extension && is_excluded_extension(*extension)) return std::nullopt;
  return file_node(name, std::move(path));
}

std::optional<FileTreeNode> entry_node_filtered(const std::string& folder_path,
                                                const DirectoryEntry& entry,
                                                const ExtensionSet& allowed,
                                                bool show_empty_folders, TreeWalk& walk) {
  const std::string& name = entry.name;
  if (is_hidden_name(name)) return std::nullopt;
  std::string path = join_path(folder_path, name);
  if (entry.is_directory) {
    std::optional<FileTreeNode> node = folder_node(
        entry, std::move(path), walk, [&](const std::string& folder, const DirectoryEntry& child) {
          return entry_node_filtered(folder, child, allowed, show_empty_folders, walk);
        });
    if (node && !show_empty_folders && is_empty_folder(*node)) return std::nullopt;
    return node;
  }
  if (is_archive_name(name)) return archive_node(name, std::move(path));
  const std::string extension = lowercase_extension(name);
  if (is_excluded_extension(extension)) return std::nullopt;
  if (!allowed.empty() && allowed.contains(extension)) return file_node(name, std::move(path));
  if (!extension.empty()) return std::nullopt;
  if ((is_env_file_name(name) && allowed.contains("env")) || is_ignore_file(name)) {
    return file_node(name, std::move(path));
  }
  return std::nullopt;
}

std::optional<FileTreeNode> entry_node_with_hidden(const std::string& folder_path,
                                                   const DirectoryEntry& entry,
                                                   const ExtensionSet& allowed,
                                                   bool show_empty_folders, TreeWalk& walk) {
  const std::string& name = entry.name;
  std::string path = join_path(folder_path, name);
  if (entry.is_directory) {
    std::optional<FileTreeNode> node = folder_node(
        entry, std::move(path), walk, [&](const std::string& folder, const DirectoryEntry& child) {
          return entry_node_with_hidden(folder, child, allowed, show_empty_folders, walk);
        });
    if (!node) return std::nullopt;
    if (begins_with_dot(name)) {
      node->is_hidden = true;
    } else if (is_empty_folder(*node)) {
      if (!show_empty_folders) return std::nullopt;
      node->is_hidden = false;
    } else {
      node->is_hidden = std::all_of(node->children->begin(), node->children->end(),
                                    [](const FileTreeNode& child) { return child.is_hidden; });
    }
    return node;
  }
  if (is_archive_name(name)) return archive_node(name, std::move(path));
  std::string extension = lowercase_extension(name);
  if (is_excluded_extension(extension)) return std::nullopt;
  const bool enabled = allowed.empty() || allowed.contains(extension) ||
                       (extension.empty() && is_env_file_name(name) && allowed.contains("env")) ||
                       (extension.empty() && is_ignore_file(name));
  FileTreeNode node = file_node(name, std::move(path));
  node.is_hidden = is_hidden_name(name) || !enabled;
  node.extension = extension.empty() ? std::nullopt : std::optional<std::string>(extension);
  return node;
}

}  // namespace tavin
