#pragma once

#include <cstdint>
#include <expected>
#include <string>

namespace tavin {

// How often an extraction whose size is not known ahead looks at the free space again.
inline constexpr std::uint64_t kDiskCheckInterval = std::uint64_t(1) << 20;

// Whether `bytes` more can be written below `folder` and still leave the disk a margin (5 % of
// its size, at most 256 MiB), so an extraction never fills it. The error reads as the reason after
// an extraction's prefix. Nothing is refused when the free space cannot be read.
std::expected<void, std::string> check_disk_room(const std::string& folder, std::uint64_t bytes);

// The most one extraction writes: a hundred times the archive's size, at least 100 MiB and at
// most 2 GiB, so a small archive cannot fill the disk (or, in a temporary folder held in memory,
// the memory) however much free space there is.
std::uint64_t extraction_size_limit(std::uint64_t archive_size);

// Whether an extraction may write `bytes` in all; the error reads as the reason after its prefix.
std::expected<void, std::string> check_extraction_size(std::uint64_t bytes,
                                                       std::uint64_t archive_size);

}  // namespace tavin
