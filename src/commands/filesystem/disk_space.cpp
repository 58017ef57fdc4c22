#include "commands/filesystem/disk_space.hpp"

#include <sys/statvfs.h>

#include <algorithm>

namespace tavin {
namespace {

constexpr std::uint64_t kMaxMargin = std::uint64_t(256) << 20;

std::string size_text(std::uint64_t bytes) {
  if (bytes >= (std::uint64_t(1) << 20)) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string((bytes + 1023) >> 10) + " KiB";
}

}  // namespace

std::expected<void, std::string> check_disk_room(const std::string& folder, std::uint64_t bytes) {
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return {};
  const std::uint64_t unit = disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize;
  const std::uint64_t size = static_cast<std::uint64_t>(disk.f_blocks) * unit;
  const std::uint64_t available = static_cast<std::uint64_t>(disk.f_bavail) * unit;
  const std::uint64_t margin = std::min(kMaxMargin, size / 20);
  if (available >= margin && available - margin >= bytes) return {};
  if (bytes == 0)
    return std::unexpected("the disk is nearly full (" + size_text(available) + " free)");
  return std::unexpected("not enough disk space: " + size_text(bytes) + " needed, " +
                         size_text(available) + " free");
}

}  // namespace tavin
