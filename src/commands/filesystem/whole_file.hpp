#pragma once

#include <expected>
#include <string>

namespace tavin {

// The whole content of a plain file in memory, or the reason it cannot be read (see
// open_regular_file: devices and pipes are refused).
std::expected<std::string, std::string> read_whole_file(const std::string& path);

// Writes every byte, continuing after short and interrupted writes; 0 or the errno value.
int write_all(int fd, const char* data, std::size_t size);

}  // namespace tavin
