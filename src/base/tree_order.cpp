#include "base/tree_order.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>

#include "base/name_rules.hpp"
#include "base/unicode_text.hpp"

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

namespace {

// Lower-cases the ASCII capitals among eight bytes; other bytes stay as they are.
std::uint64_t fold_ascii_capitals(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const std::uint64_t low = bytes & ~kHighs;
  const std::uint64_t from_a = low + (0x80 - 'A') * kOnes;      // high bit: at least 'A'
  const std::uint64_t past_z = low + (0x80 - 'Z' - 1) * kOnes;  // high bit: past 'Z'
  const std::uint64_t capitals = from_a & ~past_z & ~bytes & kHighs;
  return bytes | (capitals >> 2);
}

bool folded_byte_less(std::string_view a, std::string_view b, std::size_t from, std::size_t to,
                      bool& decided) {
  for (std::size_t i = from; i < to; ++i) {
    const auto ca = static_cast<unsigned char>(ascii_lowercase(a[i]));
    const auto cb = static_cast<unsigned char>(ascii_lowercase(b[i]));
    if (ca != cb) {
      decided = true;
      return ca < cb;
    }
  }
  return false;
}

// Compares two lower-cased names as UTF-8 bytes, each given either as an ASCII name or as a name
// lower-cased already: lower-casing never yields an ASCII capital, so folding ASCII letters on
// the way leaves a lower-cased name as it is. Eight bytes at a time, as names often share a
// long beginning.
bool lowered_less(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  bool decided = false;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t wa;
    std::uint64_t wb;
    std::memcpy(&wa, a.data() + i, 8);
    std::memcpy(&wb, b.data() + i, 8);
    if (fold_ascii_capitals(wa) == fold_ascii_capitals(wb)) continue;
    return folded_byte_less(a, b, i, i + 8, decided);
  }
  const bool less = folded_byte_less(a, b, i, n, decided);
  return decided ? less : a.size() < b.size();
}

bool is_container(const DirectoryEntry& entry) { return entry.is_directory || entry.is_archive; }

}  // namespace

void sort_directory_entries(std::vector<DirectoryEntry>& entries) {
  if (entries.size() < 2) return;
  const auto ascii = [](const DirectoryEntry& entry) { return is_ascii(entry.name); };
  if (std::all_of(entries.begin(), entries.end(), ascii)) {
    // The common case: ASCII names compare by folding their letters, no key is made.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DirectoryEntry& a, const DirectoryEntry& b) {
                       if (is_container(a) != is_container(b)) return is_container(a);
                       return lowered_less(a.name, b.name);
                     });
    return;
  }
  // Other names are lower-cased once each.
  struct Keyed {
    std::string_view key;
    std::uint32_t index;
    bool container;
  };
  std::vector<std::string> lowered;
  lowered.reserve(entries.size() - std::count_if(entries.begin(), entries.end(), ascii));
  std::vector<Keyed> keyed;
  keyed.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string_view key = entries[i].name;
    if (!is_ascii(key)) key = lowered.emplace_back(unicode_lowercase(key));
    keyed.push_back({key, static_cast<std::uint32_t>(i), is_container(entries[i])});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.container != b.container) return a.container;
    return lowered_less(a.key, b.key);
  });
  std::vector<DirectoryEntry> sorted;
  sorted.reserve(entries.size());
  for (const Keyed& item : keyed) sorted.push_back(entries[item.index]);
  entries = std::move(sorted);
}

}  // namespace tavin
