#include "base/directory_listing.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "base/name_rules.hpp"
#include "base/unicode_text.hpp"
#include "base/unique_fd.hpp"

namespace tavin {
namespace {

bool is_dot_entry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The entry's kind, looked up only where the listing does not tell it or a link is followed.
void read_kind(int folder_fd, const dirent64& entry, DirectoryEntry& out) {
  out.is_directory = entry.d_type == DT_DIR;
  out.is_link = entry.d_type == DT_LNK;
  struct stat st {};
  if (entry.d_type == DT_UNKNOWN) {
    if (fstatat(folder_fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    out.is_link = S_ISLNK(st.st_mode);
    out.is_directory = S_ISDIR(st.st_mode);
  }
  if (out.is_link)
    out.is_directory = fstatat(folder_fd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// What one thread reuses from folder to folder while it lists.
struct Scratch {
  std::string names;
  std::vector<std::uint32_t> starts;
  std::vector<DirectoryEntry> entries;
};

}  // namespace

std::optional<DirectoryListing> list_directory(const std::string& path) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return std::nullopt;
  thread_local Scratch scratch;
  scratch.names.clear();
  scratch.starts.clear();
  scratch.entries.clear();
  alignas(dirent64) char buffer[32 * 1024];
  // A read error ends the listing; what was read before it is kept.
  for (;;) {
    const ssize_t got = getdents64(fd.get(), buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (is_dot_entry(entry->d_name)) continue;
      const std::string_view name(entry->d_name, std::strlen(entry->d_name));
      if (!is_valid_utf8(name)) continue;
      DirectoryEntry& out = scratch.entries.emplace_back();
      read_kind(fd.get(), *entry, out);
      out.is_archive = is_archive_name(name);
      out.name = {nullptr, name.size()};
      scratch.starts.push_back(static_cast<std::uint32_t>(scratch.names.size()));
      scratch.names.append(name);
    }
  }
  DirectoryListing listing;
  listing.identity = {st.st_dev, st.st_ino};
  listing.names = std::make_unique_for_overwrite<char[]>(scratch.names.size());
  std::memcpy(listing.names.get(), scratch.names.data(), scratch.names.size());
  listing.entries = scratch.entries;
  for (std::size_t i = 0; i < listing.entries.size(); ++i) {
    listing.entries[i].name = {listing.names.get() + scratch.starts[i],
                               listing.entries[i].name.size()};
  }
  // A folder of a million entries leaves no megabytes behind on the thread.
  const std::size_t kept = scratch.names.capacity() +
                           scratch.starts.capacity() * sizeof(std::uint32_t) +
                           scratch.entries.capacity() * sizeof(DirectoryEntry);
  if (kept > (256u << 10)) scratch = Scratch();
  return listing;
}

}  // namespace tavin
