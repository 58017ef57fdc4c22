#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

struct DirectoryEntry {
  // Points into its listing's own storage: valid while the listing lives, also after it moved.
  std::string_view name;
  // Links followed; an entry whose attributes cannot be read counts as a file.
  bool is_directory = false;
  // The entry itself is a symbolic link.
  bool is_link = false;
  // is_archive_name holds for the name.
  bool is_archive = false;
  // What a tree made of the entry, set while the tree is built (see TreeDocument).
  std::uint8_t tree_mark = 0;
  std::uint32_t tree_folder = 0;
};

struct FolderIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

struct FolderIdentityHash {
  std::size_t operator()(const FolderIdentity& id) const noexcept {
    return std::hash<ino_t>()(id.inode) * 31 + std::hash<dev_t>()(id.device);
  }
};

// A folder's entries with their names in one block: a tree of many thousand entries is a few
// allocations per folder instead of one or more per entry. Moves keep the names in place; a copy
// would not, so there is none.
struct DirectoryListing {
  DirectoryListing() = default;
  DirectoryListing(DirectoryListing&&) = default;
  DirectoryListing& operator=(DirectoryListing&&) = default;

  FolderIdentity identity;
  // In the order the system delivers them; "." and "..", and names that are not valid UTF-8,
  // are left out.
  std::vector<DirectoryEntry> entries;
  std::unique_ptr<char[]> names;
  // No name holds a character a JSON string escapes (set by the tree's listing).
  bool plain_names = false;
};

// Reads a whole folder listing and closes the folder again, so a walk holds no descriptor while
// it descends. Nothing when the path is not a folder or cannot be listed.
std::optional<DirectoryListing> list_directory(const std::string& path);

}  // namespace tavin
