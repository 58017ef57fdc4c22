/*
 * Walks a folder tree depth first with an explicit stack of frames, each holding a listing read in
 * full. Entries are classified from the listing's type, falling back to lstat and stat, and
 * filtered by passed_over before the visitor sees them. A set of device and inode pairs, shared by
 * the whole walk, keeps a folder reached twice from being entered again.
 */
#include "commands/filesystem/folder_walk.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <unordered_set>
#include <vector>

#include "base/directory_listing.hpp"
#include "base/name_rules.hpp"
#include "base/path_names.hpp"
#include "base/unicode_text.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {

namespace {

void set_kind_from_mode(VisibleEntry& entry, mode_t mode) {
  entry.is_file = S_ISREG(mode);
  entry.is_directory = S_ISDIR(mode);
}

// Fills the kinds from the listing's type where it tells enough, else from the attributes.
void classify(VisibleEntry& entry, unsigned char type) {
  struct stat info;
  if (type == DT_UNKNOWN) {
    // When lstat fails, the entry stays neither file nor folder: it is still yielded but never
    // entered.
    if (::lstat(entry.path.c_str(), &info) != 0) return;
    if (!S_ISLNK(info.st_mode)) return set_kind_from_mode(entry, info.st_mode);
    type = DT_LNK;
  }
  if (type == DT_LNK) {
    entry.is_link = true;
    // A link takes its kinds from its target, so a dangling link has is_link true and both kinds
    // false.
    if (::stat(entry.path.c_str(), &info) == 0) set_kind_from_mode(entry, info.st_mode);
    return;
  }
  entry.is_file = type == DT_REG;
  entry.is_directory = type == DT_DIR;
}

bool passed_over(const VisibleEntry& entry) {
  if (!is_valid_utf8(entry.name)) return true;
  // Only folders are passed over for a leading dot here; dot files are left to is_hidden_name.
  if (entry.is_directory && entry.name.starts_with('.')) return true;
  return is_hidden_name(entry.name);
}

struct Frame {
  std::string path;
  std::vector<RawEntry> entries;
  UniqueFd folder;
  size_t next = 0;
};

// Folders deeper than this are not kept open while the walk is below them.
constexpr size_t kOpenLevels = 64;

}  // namespace

std::optional<WalkListing> read_walk_listing(const std::string& path, bool keep_open) {
  UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (folder.get() < 0) return std::nullopt;
  struct stat own;
  if (::fstat(folder.get(), &own) != 0) return std::nullopt;
  WalkListing out;
  out.identity = {own.st_dev, own.st_ino};
  alignas(dirent64) char batch[32768];
  // A read error ends the listing; what was read before it is kept.
  for (;;) {
    // getdents64 fills the buffer with packed records; 0 marks the end of the listing and a
    // negative value an error.
    const ssize_t got = ::getdents64(folder.get(), batch, sizeof batch);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(batch + at);
      // The pointer moves by d_reclen, padding included, before the dot entries are skipped, so a
      // skip cannot stall the loop.
      at += entry->d_reclen;
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      out.entries.push_back({std::string(name), entry->d_type});
    }
  }
  if (keep_open) out.folder = std::move(folder);
  return out;
}

bool walk_root_entry(const std::string& folder, VisibleEntry& out) {
  if (path_has_nul(folder)) return false;
  out.path = folder;
  out.name = last_path_component(out.path).value_or(std::string_view(out.path));
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0) set_kind_from_mode(out, info.st_mode);
  struct stat own;
  out.is_link = ::lstat(folder.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
  return !passed_over(out);
}

bool walk_entry(const std::string& folder_path, const RawEntry& raw, VisibleEntry& out) {
  out.path = join_path(folder_path, raw.name);
  // name views the tail of path, so it stays valid only while out.path is neither changed nor
  // moved.
  out.name = std::string_view(out.path).substr(out.path.size() - raw.name.size());
  classify(out, raw.type);
  return !passed_over(out);
}

void walk_visible_entries(const std::string& folder,
                          const std::function<bool(const VisibleEntry&)>& visit) {
  VisibleEntry root;
  if (!walk_root_entry(folder, root) || !visit(root) || !root.is_directory) return;

  std::unordered_set<FolderIdentity, FolderIdentityHash> walked;
  std::vector<Frame> stack;
  // Nothing for a folder this walk has listed before.
  auto enter = [&](std::string path) {
    // The depth check uses the stack size before the push, so frames at depths 0 through 63 keep
    // their folder open.
    auto listing = read_walk_listing(path, stack.size() < kOpenLevels);
    // A failed insert means this device and inode were already listed, as with a bind mount of a
    // folder inside itself.
    if (!listing || !walked.insert(listing->identity).second) return;
    stack.push_back({std::move(path), std::move(listing->entries), std::move(listing->folder)});
  };
  enter(folder);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.entries.size()) {
      stack.pop_back();
      continue;
    }
    VisibleEntry entry;
    if (!walk_entry(frame.path, frame.entries[frame.next++], entry)) continue;
    // The descriptor is borrowed from the frame, so it is valid only during this visit.
    entry.folder_fd = frame.folder.get();
    if (!visit(entry)) return;
    // `frame` may move when the stack grows.
    if (entry.is_directory && !entry.is_link) enter(std::move(entry.path));
  }
}

}  // namespace tavin
