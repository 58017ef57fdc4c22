/*
 * Reads one folder's entries through a descriptor, records the folder's device and inode, and
 * resolves unknown types and symbolic links with fstatat relative to that folder.
 */
#include "commands/filesystem/directory_listing.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "commands/filesystem/unicode_text.hpp"

namespace tavin {
namespace {

bool is_dot_entry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

DirectoryEntry entry_of(int folder_fd, const dirent& entry, std::string_view name) {
  // d_type gives the type where the filesystem reports it; DT_UNKNOWN leaves both flags false
  // until the fstatat below.
  DirectoryEntry out{std::string(name), entry.d_type == DT_DIR, entry.d_type == DT_LNK};
  struct stat st {};
  if (entry.d_type == DT_UNKNOWN) {
    if (fstatat(folder_fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return out;
    out.is_link = S_ISLNK(st.st_mode);
    out.is_directory = S_ISDIR(st.st_mode);
  }
  if (out.is_link)
    out.is_directory = fstatat(folder_fd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  return out;
}

}  // namespace

std::optional<DirectoryListing> list_directory(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // The folder's device and inode come from the same descriptor that is then listed, so they
  // describe the folder actually read.
  if (fstat(fd, &st) != 0) {
    close(fd);
    return std::nullopt;
  }
  // On success fdopendir takes over the descriptor and closedir closes it; on failure it has to be
  // closed here.
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return std::nullopt;
  }
  DirectoryListing listing;
  listing.identity = {st.st_dev, st.st_ino};
  // A read error ends the listing; what was read before it is kept.
  while (const dirent* entry = readdir(dir)) {
    if (is_dot_entry(entry->d_name)) continue;
    const std::size_t length = std::strlen(entry->d_name);
    const std::string_view name(entry->d_name, length);
    if (!is_valid_utf8(name)) continue;
    listing.entries.push_back(entry_of(dirfd(dir), *entry, name));
  }
  closedir(dir);
  return listing;
}

}  // namespace tavin
