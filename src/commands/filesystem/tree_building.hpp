#pragma once

#include <algorithm>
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

// A folder listed without its contents: one this walk does not enter.
inline FileTreeNode unwalked_folder(std::string name, std::string path) {
  FileTreeNode node;
  node.name = std::move(name);
  node.path = std::move(path);
  node.is_directory = true;
  node.children.emplace();
  return node;
}

// Lists a folder and turns each entry into a node with the mode's step, in tree order. Nothing
// when the folder cannot be listed; no children when this walk has walked it already.
template <class Step>
std::optional<FileTreeNode> folder_node(std::string name, std::string path, TreeWalk& walk,
                                        Step&& step) {
  std::optional<DirectoryListing> listing = walk.listing(path);
  if (!listing) return std::nullopt;
  FileTreeNode node = unwalked_folder(std::move(name), std::move(path));
  if (!walk.enter(listing->identity)) return node;
  // The listing comes sorted, so the children are made in tree_node_less order.
  std::vector<DirectoryEntry>& entries = listing->entries;
  std::vector<FileTreeNode>& children = *node.children;
  children.reserve(entries.size());
  const auto is_folder_link = [](const DirectoryEntry& e) { return e.is_link && e.is_directory; };
  if (std::none_of(entries.begin(), entries.end(), is_folder_link)) {
    for (const DirectoryEntry& entry : entries) {
      if (std::optional<FileTreeNode> child = step(node.path, entry)) {
        children.push_back(std::move(*child));
      }
    }
    return node;
  }
  // Real folders before links, so that a link beside the folder it names is the one shown empty.
  std::vector<std::optional<FileTreeNode>> built(entries.size());
  for (const bool links : {false, true}) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (is_folder_link(entries[i]) == links) built[i] = step(node.path, entries[i]);
    }
  }
  for (std::optional<FileTreeNode>& child : built) {
    if (child) children.push_back(std::move(*child));
  }
  return node;
}

// The node of a folder entry: a link leading out of the opened folder is listed, not walked.
template <class Step>
std::optional<FileTreeNode> folder_node(const DirectoryEntry& entry, std::string path,
                                        TreeWalk& walk, Step&& step) {
  if (entry.is_link && !walk.leads_inside(path))
    return unwalked_folder(entry.name, std::move(path));
  return folder_node(entry.name, std::move(path), walk, std::forward<Step>(step));
}

}  // namespace tavin::tree_building
