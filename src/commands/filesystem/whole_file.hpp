#pragma once

#include <cstdint>
#include <expected>
#include <string>

namespace tavin {

// The largest files opened as text and as a data URL: the page holds the whole content at once, so
// a larger file would exhaust the memory of both processes or hold the window for a minute.
inline constexpr std::uint64_t kTextFileLimit = std::uint64_t(32) << 20;
inline constexpr std::uint64_t kDataUrlFileLimit = std::uint64_t(128) << 20;

// The whole content of a plain file in memory, or the reason it cannot be read (see
// open_regular_file: devices and pipes are refused). A file longer than `limit` bytes, by its
// size or by what it gives when read, is refused with a reason naming its size.
std::expected<std::string, std::string> read_whole_file(const std::string& path,
                                                        std::uint64_t limit);

// Writes every byte, continuing after short and interrupted writes; 0 or the errno value.
int write_all(int fd, const char* data, std::size_t size);

}  // namespace tavin
