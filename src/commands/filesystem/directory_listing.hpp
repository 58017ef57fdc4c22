#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavin {

struct DirectoryEntry {
  std::string name;
  // Links followed; an entry whose attributes cannot be read counts as a file.
  bool is_directory = false;
  // The entry itself is a symbolic link.
  bool is_link = false;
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

struct DirectoryListing {
  FolderIdentity identity;
  // In the order the system delivers them; "." and "..", and names that are not valid UTF-8,
  // are left out.
  std::vector<DirectoryEntry> entries;
};

// Reads a whole folder listing and closes the folder again, so a walk holds no descriptor while
// it descends. Nothing when the path is not a folder or cannot be listed.
std::optional<DirectoryListing> list_directory(const std::string& path);

}  // namespace tavin
