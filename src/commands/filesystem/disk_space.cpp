/*
 * Keeps an extraction from filling the disk. check_disk_room compares the free space that statvfs
 * reports with a request plus a reserved margin. extraction_size_limit caps what one extraction
 * may write by the archive's size, and check_extraction_size applies that cap.
 */
#include "commands/filesystem/disk_space.hpp"

#include <sys/statvfs.h>

#include <algorithm>

#include "commands/filesystem/size_text.hpp"

namespace tavin {
namespace {

constexpr std::uint64_t kMaxMargin = std::uint64_t(256) << 20;

}  // namespace

std::expected<void, std::string> check_disk_room(const std::string& folder, std::uint64_t bytes) {
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return {};
  // Block counts are in units of f_frsize; f_bsize is used when a file system reports zero there.
  const std::uint64_t unit = disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize;
  const std::uint64_t size = static_cast<std::uint64_t>(disk.f_blocks) * unit;
  const std::uint64_t available = static_cast<std::uint64_t>(disk.f_bavail) * unit;
  // Example: a 1 GiB disk keeps about 51 MiB back; from a 5 GiB disk up, the margin is the 256 MiB
  // cap.
  const std::uint64_t margin = std::min(kMaxMargin, size / 20);
  // Testing available >= margin first keeps the unsigned subtraction from wrapping below zero.
  if (available >= margin && available - margin >= bytes) return {};
  // A request of zero bytes only asks whether the disk is nearly full, so its message names no
  // amount.
  if (bytes == 0)
    return std::unexpected("the disk is nearly full (" + size_text(available) + " free)");
  return std::unexpected("not enough disk space: " + size_text(bytes) + " needed, " +
                         size_text(available) + " free");
}

std::uint64_t extraction_size_limit(std::uint64_t archive_size) {
  constexpr std::uint64_t kRatio = 100;
  constexpr std::uint64_t kLeast = std::uint64_t(100) << 20;
  constexpr std::uint64_t kMost = std::uint64_t(2) << 30;
  // Comparing with kMost / kRatio (about 20 MiB) before multiplying keeps archive_size * kRatio
  // from overflowing; a 500 KiB archive gives about 49 MiB, which is raised to the 100 MiB floor.
  if (archive_size >= kMost / kRatio) return kMost;
  return std::max(kLeast, archive_size * kRatio);
}

std::expected<void, std::string> check_extraction_size(std::uint64_t bytes,
                                                       std::uint64_t archive_size) {
  const std::uint64_t limit = extraction_size_limit(archive_size);
  if (bytes <= limit) return {};
  return std::unexpected("the archive unpacks to more than its limit (" + size_text(limit) +
                         " for an archive of " + size_text(archive_size) + ")");
}

}  // namespace tavin
