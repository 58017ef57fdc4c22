/*
 * Orders siblings with containers first, then by their Unicode-lowered names compared as bytes,
 * both for FileTreeNode records and for raw directory entries. sort_by_keys lowers each name once
 * and sorts an index array stably by those keys. It then moves the items into the new order, so
 * items with equal keys keep their input order.
 */
#include "commands/filesystem/tree_order.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "commands/filesystem/name_rules.hpp"
#include "commands/filesystem/unicode_text.hpp"

namespace tavin {
namespace {

bool is_container(const FileTreeNode& node) { return node.is_directory || node.is_archive; }

struct SortKey {
  bool container;
  std::string lower_name;
};

bool key_less(const SortKey& a, const SortKey& b) {
  // Returns true only when a is a container and b is not.
  if (a.container != b.container) return a.container;
  // std::string compares as unsigned bytes (char_traits<char>::compare uses memcmp semantics).
  return a.lower_name < b.lower_name;
}

// Stable sort of items by their keys, each key made once instead of once per comparison.
template <class Item, class MakeKey>
void sort_by_keys(std::vector<Item>& items, MakeKey make_key) {
  if (items.size() < 2) return;
  std::vector<SortKey> keys;
  keys.reserve(items.size());
  for (const Item& item : items) keys.push_back(make_key(item));
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key_less(keys[a], keys[b]); });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  // Items are moved out by index, so the original vector holds moved-from items until it is
  // replaced.
  for (const std::size_t index : order) sorted.push_back(std::move(items[index]));
  items = std::move(sorted);
}

}  // namespace

bool tree_node_less(const FileTreeNode& a, const FileTreeNode& b) {
  return key_less({is_container(a), unicode_lowercase(a.name)},
                  {is_container(b), unicode_lowercase(b.name)});
}

void sort_tree_nodes(std::vector<FileTreeNode>& nodes) {
  sort_by_keys(nodes, [](const FileTreeNode& node) {
    return SortKey{is_container(node), unicode_lowercase(node.name)};
  });
}

void sort_directory_entries(std::vector<DirectoryEntry>& entries) {
  sort_by_keys(entries, [](const DirectoryEntry& entry) {
    // Here an archive is judged by its name rather than by an archive flag.
    return SortKey{entry.is_directory || is_archive_name(entry.name),
                   unicode_lowercase(entry.name)};
  });
}

}  // namespace tavin
