#pragma once

#include <vector>

#include "commands/filesystem/file_tree_node.hpp"

namespace tavin {

// Sibling order: containers (folders and archives, one group) first, then the lower-cased names
// compared as UTF-8 bytes.
bool tree_node_less(const FileTreeNode& a, const FileTreeNode& b);

// Stable sort by tree_node_less; each name is lower-cased once instead of once per comparison.
void sort_tree_nodes(std::vector<FileTreeNode>& nodes);

}  // namespace tavin
