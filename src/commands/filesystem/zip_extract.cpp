/*
 * Unpacks a ZipReader's entries below a folder. unpack_zip first runs whole-archive checks:
 * overlap of entry data, total size against archive size, and free disk room. Only then does it
 * write anything. For each entry it splits the name into path parts, creates folders or prepares
 * the parent, clears whatever stands at the target, and writes a file or makes a symlink.
 * write_file and make_link both stream data through ZipReader::read, so size and CRC-32 are
 * checked as it arrives, and the first failure stops the unpacking.
 */
#include "commands/filesystem/zip_extract.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/unicode_text.hpp"
#include "commands/filesystem/disk_space.hpp"
#include "commands/filesystem/extract_paths.hpp"
#include "commands/filesystem/zip_reader.hpp"

namespace tavin {
namespace {

// A link target longer than the system takes is no link this system could make.
constexpr std::uint64_t kMaxLinkTarget = 4096;

// Reads errno at the call, so it must come straight after the failing system call.
std::string errno_text(const ZipEntry& entry) { return entry.name + ": " + std::strerror(errno); }

std::expected<void, std::string> write_file(const ZipReader& reader, const ZipEntry& entry,
                                            const std::string& path) {
  // O_EXCL and O_NOFOLLOW make the open fail if anything, a link included, is at path. clear_place
  // runs first to empty the place. The mode is reduced by the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(errno_text(entry));
  auto written = reader.read(
      entry, [&](std::span<const std::uint8_t> chunk) -> std::expected<void, std::string> {
        const std::uint8_t* p = chunk.data();
        std::size_t left = chunk.size();
        while (left > 0) {
          const ssize_t n = ::write(fd, p, left);
          // A write cut short by a signal is retried, and partial writes advance p until the chunk
          // is done.
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) return std::unexpected(std::string(std::strerror(errno)));
          p += n;
          left -= static_cast<std::size_t>(n);
        }
        return {};
      });
  // The descriptor is closed on both paths. A close error is reported only when writing succeeded,
  // so an earlier decode error keeps its text.
  if (::close(fd) != 0 && written) return std::unexpected(errno_text(entry));
  return written;
}

std::expected<void, std::string> make_link(const ZipReader& reader, const ZipEntry& entry,
                                           const std::string& path) {
  // The declared size is checked before reading, and reader.read rejects output beyond that size,
  // so the target never grows past 4096 bytes.
  if (entry.uncompressed_size > kMaxLinkTarget) {
    return std::unexpected(entry.name + ": link target is too long");
  }
  std::string target;
  auto read = reader.read(
      entry, [&](std::span<const std::uint8_t> chunk) -> std::expected<void, std::string> {
        target.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
        return {};
      });
  if (!read) return read;
  // An embedded NUL is rejected because c_str would cut the target there.
  if (target.empty() || target.find('\0') != std::string::npos || !is_valid_utf8(target)) {
    return std::unexpected(entry.name + ": link target is not valid UTF-8");
  }
  if (::symlink(target.c_str(), path.c_str()) != 0) return std::unexpected(errno_text(entry));
  return {};
}

}  // namespace

std::expected<void, std::string> unpack_zip(const ZipReader& reader, const std::string& folder) {
  auto root = ExtractionRoot::open(folder);
  if (!root) return std::unexpected(root.error());
  // The declared sizes are checked against the data as it is read, so their sum is what lands.
  std::uint64_t total = 0;
  for (const ZipEntry& entry : reader.entries()) {
    total =
        entry.uncompressed_size > UINT64_MAX - total ? UINT64_MAX : total + entry.uncompressed_size;
  }
  // All three checks run before any entry is created.
  if (auto overlap = reader.check_no_overlap(); !overlap) return overlap;
  if (auto size = check_extraction_size(total, reader.archive_size()); !size) return size;
  if (auto room = check_disk_room(root->path(), total); !room) return room;
  for (const ZipEntry& entry : reader.entries()) {
    auto parts = zip_entry_parts(entry.name);
    if (!parts) return std::unexpected(parts.error());
    if (entry.is_directory()) {
      if (auto made = root->prepare_folder(*parts, entry.name); !made) {
        return std::unexpected(made.error());
      }
      continue;
    }
    // A file entry whose name splits into no parts has no place to be written.
    if (parts->empty()) return std::unexpected(entry.name + ": entry has no file name");
    auto path = root->prepare_parent(*parts, entry.name);
    if (!path) return std::unexpected(path.error());
    // Whatever stands at the place is replaced, never written through.
    if (auto cleared = ExtractionRoot::clear_place(*path, entry.name); !cleared) {
      return std::unexpected(cleared.error());
    }
    auto done =
        entry.is_symlink() ? make_link(reader, entry, *path) : write_file(reader, entry, *path);
    if (!done) return done;
  }
  return {};
}

}  // namespace tavin
