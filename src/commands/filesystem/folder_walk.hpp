#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/directory_listing.hpp"
#include "base/unique_fd.hpp"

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
  // The folder holding the entry, open while the entry is visited, or -1. A file opened
  // relative to it spares the system the walk along the whole path.
  int folder_fd = -1;
};

// One entry of a folder's listing as the system delivered it.
struct RawEntry {
  std::string name;
  unsigned char type;  // the listing's d_type
};

struct WalkListing {
  FolderIdentity identity;
  std::vector<RawEntry> entries;
  // The folder, when asked to be kept open.
  UniqueFd folder;
};

// Reads a whole listing, so that a walk needs no descriptor while it descends; nothing when the
// folder cannot be listed. With `keep_open` the folder's descriptor comes with it.
std::optional<WalkListing> read_walk_listing(const std::string& path, bool keep_open = false);

// The starting folder as the walk yields it; false when it is passed over.
bool walk_root_entry(const std::string& folder, VisibleEntry& out);

// Fills `out` with the entry of the listing of `folder_path` as the walk yields it (kinds from
// the listing's type where it tells enough, else from the attributes); false when the entry is
// passed over.
bool walk_entry(const std::string& folder_path, const RawEntry& raw, VisibleEntry& out);

// Visits the starting folder and everything below it, depth first, each folder before its
// contents, entries in listing order (nothing sorted). Links are yielded but never entered.
// The folders of the first levels stay open while their entries are visited (see folder_fd).
// A folder listed before in the same walk is not entered again (a bind mount of a folder inside
// itself would never end). Every entry, the starting folder included, is passed over when its name
// is not valid UTF-8, when it is a folder whose name begins with ".", or when `is_hidden_name`
// holds; nothing below a passed-over folder is visited. Entries that cannot be read are passed over
// silently. `visit` returns false to stop the walk.
void walk_visible_entries(const std::string& folder,
                          const std::function<bool(const VisibleEntry&)>& visit);

}  // namespace tavin
