/*
 * Writes and reads whole files in binary mode, so test bytes pass through unchanged; read_bytes
 * gives an empty string when the file cannot be opened.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace tavin::testing {

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tavin::testing
