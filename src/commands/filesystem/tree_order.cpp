#include "commands/filesystem/tree_order.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "commands/filesystem/unicode_text.hpp"

namespace tavin {
namespace {

bool is_container(const FileTreeNode& node) { return node.is_directory || node.is_archive; }

struct SortKey {
  bool container;
  std::string lower_name;
};

bool key_less(const SortKey& a, const SortKey& b) {
  if (a.container != b.container) return a.container;
  // std::string compares as unsigned bytes (char_traits<char>::compare uses memcmp semantics).
  return a.lower_name < b.lower_name;
}

}  // namespace

bool tree_node_less(const FileTreeNode& a, const FileTreeNode& b) {
  return key_less({is_container(a), unicode_lowercase(a.name)},
                  {is_container(b), unicode_lowercase(b.name)});
}

void sort_tree_nodes(std::vector<FileTreeNode>& nodes) {
  if (nodes.size() < 2) return;
  std::vector<SortKey> keys;
  keys.reserve(nodes.size());
  for (const FileTreeNode& node : nodes) {
    keys.push_back({is_container(node), unicode_lowercase(node.name)});
  }
  std::vector<std::size_t> order(nodes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key_less(keys[a], keys[b]); });
  std::vector<FileTreeNode> sorted;
  sorted.reserve(nodes.size());
  for (const std::size_t index : order) sorted.push_back(std::move(nodes[index]));
  nodes = std::move(sorted);
}

}  // namespace tavin
