#pragma once

#include <expected>
#include <string>

namespace tavin {

// The whole file in memory, or the errno value of the failure.
std::expected<std::string, int> read_whole_file(const std::string& path);

// Writes every byte, continuing after short and interrupted writes; 0 or the errno value.
int write_all(int fd, const char* data, std::size_t size);

}  // namespace tavin
