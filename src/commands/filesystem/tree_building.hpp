#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/filesystem/directory_listing.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/file_tree_node.hpp"
#include "commands/filesystem/name_rules.hpp"
#include "commands/filesystem/tree_order.hpp"

// Pieces the three builders share.
namespace tavin::tree_building {

inline std::optional<std::string> extension_as_written(std::string_view name) {
  const auto extension = name_extension(name);
  if (!extension) return std::nullopt;
  return std::string(*extension);
}

inline FileTreeNode file_node(std::string name, std::string path) {
  FileTreeNode node;
  node.extension = extension_as_written(name);
  node.name = std::move(name);
  node.path = std::move(path);
  return node;
}

inline FileTreeNode archive_node(std::string name, std::string path) {
  FileTreeNode node = file_node(std::move(name), std::move(path));
  node.is_archive = true;
  return node;
}

// Lists a folder and turns each entry into a node with the mode's step, in tree order. Nothing
// when the folder cannot be listed or is already on the walk path (a link cycle).
template <class Step>
std::optional<FileTreeNode> folder_node(std::string name, std::string path, WalkPath& walk,
                                        Step&& step) {
  std::optional<DirectoryListing> listing = list_directory(path);
  if (!listing || walk.contains(listing->identity)) return std::nullopt;
  walk.push(listing->identity);
  // Sorting the listing first gives the children in tree_node_less order as they are made.
  sort_directory_entries(listing->entries);
  std::vector<FileTreeNode> children;
  children.reserve(listing->entries.size());
  for (const DirectoryEntry& entry : listing->entries) {
    if (std::optional<FileTreeNode> child = step(path, entry)) {
      children.push_back(std::move(*child));
    }
  }
  walk.pop();
  FileTreeNode node;
  node.name = std::move(name);
  node.path = std::move(path);
  node.is_directory = true;
  node.children = std::move(children);
  return node;
}

}  // namespace tavin::tree_building
