/*
 * Keeps key and value pairs in a vector in insertion order and finds keys by a linear scan with
 * operator==, so each lookup walks the entries; insert_or_assign overwrites an existing key in
 * place, keeping its position.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace tavin::framework {

// A map that keeps its entries in insertion order (used where the order of building matters).
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;

  V& insert_or_assign(K key, V value) {
    if (V* found = find(key)) return *found = std::move(value);
    // Appending can reallocate, invalidating pointers and references returned by earlier find or
    // insert_or_assign calls.
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
  }
  template <class Key>
  V* find(const Key& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const value_type& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  template <class Key>
  const V* find(const Key& key) const {
    // Reuses the non-const lookup, which does not modify the entries.
    return const_cast<OrderedMap*>(this)->find(key);
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<value_type> entries_;
};

}  // namespace tavin::framework
