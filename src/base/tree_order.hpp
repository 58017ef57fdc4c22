#pragma once

#include <vector>

#include "base/directory_listing.hpp"
#include "base/file_tree_node.hpp"

namespace tavin {

// Sibling order: containers (folders and archives, one group) first, then the lower-cased names
// compared as UTF-8 bytes.
bool tree_node_less(const FileTreeNode& a, const FileTreeNode& b);

// Stable sort by tree_node_less; each name is lower-cased once instead of once per comparison.
void sort_tree_nodes(std::vector<FileTreeNode>& nodes);

// Puts a listing in the order its nodes take in every tree mode (a folder entry becomes a folder
// node, an archive name an archive node), so the walk builds each child list already sorted.
// Leaving entries out keeps the order of the rest, so this equals sorting the nodes.
void sort_directory_entries(std::vector<DirectoryEntry>& entries);

}  // namespace tavin
