#include "commands/filesystem/folder_walk.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <unordered_set>
#include <vector>

#include "commands/filesystem/directory_listing.hpp"
#include "commands/filesystem/name_rules.hpp"
#include "commands/filesystem/path_names.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "commands/filesystem/unicode_text.hpp"

namespace tavin {

namespace {

struct RawEntry {
  std::string name;
  unsigned char type;
};

using WalkedFolders = std::unordered_set<FolderIdentity, FolderIdentityHash>;

// Reads a whole listing, so the walk holds no descriptor while it descends. Nothing for a folder
// this walk has listed before (a bind mount of a folder inside itself would never end).
std::optional<std::vector<RawEntry>> read_listing(const std::string& path, WalkedFolders& walked) {
  DIR* listing = ::opendir(path.c_str());
  if (listing == nullptr) return std::nullopt;
  struct stat own;
  if (::fstat(::dirfd(listing), &own) != 0 || !walked.insert({own.st_dev, own.st_ino}).second) {
    ::closedir(listing);
    return std::nullopt;
  }
  std::vector<RawEntry> entries;
  while (dirent* entry = ::readdir(listing)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), entry->d_type});
  }
  ::closedir(listing);
  return entries;
}

void set_kind_from_mode(VisibleEntry& entry, mode_t mode) {
  entry.is_file = S_ISREG(mode);
  entry.is_directory = S_ISDIR(mode);
}

// Fills the kinds from the listing's type where it tells enough, else from the attributes.
void classify(VisibleEntry& entry, unsigned char type) {
  struct stat info;
  if (type == DT_UNKNOWN) {
    if (::lstat(entry.path.c_str(), &info) != 0) return;
    if (!S_ISLNK(info.st_mode)) return set_kind_from_mode(entry, info.st_mode);
    type = DT_LNK;
  }
  if (type == DT_LNK) {
    entry.is_link = true;
    if (::stat(entry.path.c_str(), &info) == 0) set_kind_from_mode(entry, info.st_mode);
    return;
  }
  entry.is_file = type == DT_REG;
  entry.is_directory = type == DT_DIR;
}

bool passed_over(const VisibleEntry& entry) {
  if (!is_valid_utf8(entry.name)) return true;
  if (entry.is_directory && entry.name.starts_with('.')) return true;
  return is_hidden_name(entry.name);
}

struct Frame {
  std::string path;
  std::vector<RawEntry> entries;
  size_t next = 0;
};

}  // namespace

void walk_visible_entries(const std::string& folder,
                          const std::function<bool(const VisibleEntry&)>& visit) {
  if (path_has_nul(folder)) return;
  VisibleEntry root;
  root.path = folder;
  root.name = last_path_component(root.path).value_or(std::string_view(root.path));
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0) set_kind_from_mode(root, info.st_mode);
  struct stat own;
  root.is_link = ::lstat(folder.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
  if (passed_over(root) || !visit(root) || !root.is_directory) return;

  WalkedFolders walked;
  std::vector<Frame> stack;
  if (auto listing = read_listing(folder, walked)) stack.push_back({folder, std::move(*listing)});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.entries.size()) {
      stack.pop_back();
      continue;
    }
    const RawEntry& raw = frame.entries[frame.next++];
    VisibleEntry entry;
    entry.path = join_path(frame.path, raw.name);
    entry.name = std::string_view(entry.path).substr(entry.path.size() - raw.name.size());
    classify(entry, raw.type);
    if (passed_over(entry)) continue;
    if (!visit(entry)) return;
    if (entry.is_directory && !entry.is_link) {
      // `frame` may move when the stack grows.
      std::string path = std::move(entry.path);
      if (auto listing = read_listing(path, walked))
        stack.push_back({std::move(path), std::move(*listing)});
    }
  }
}

}  // namespace tavin
