#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavin {

// One entry that the walk yields.
struct VisibleEntry {
  // The starting folder's path as passed, joined with the names below it.
  std::string path;
  // The last component of path (the whole path when it has none).
  std::string_view name;
  // Kinds with links followed; a link whose target cannot be read is neither.
  bool is_file = false;
  bool is_directory = false;
  bool is_link = false;
};

// Visits the starting folder and everything below it, depth first, each folder before its
// contents, entries in listing order (nothing sorted). Links are yielded but never entered.
// Every entry, the starting folder included, is passed over when its name is not valid UTF-8,
// when it is a folder whose name begins with ".", or when `is_hidden_name` holds; nothing below
// a passed-over folder is visited. Entries that cannot be read are passed over silently.
// `visit` returns false to stop the walk.
void walk_visible_entries(const std::string& folder,
                          const std::function<bool(const VisibleEntry&)>& visit);

}  // namespace tavin
