#pragma once

#include <string>
#include <string_view>

#include "framework/utf8.hpp"

namespace tavin {

using framework::is_valid_utf8;
using framework::repair_utf8;

inline bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

inline char ascii_lowercase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

void append_utf8(std::string& out, char32_t code_point);

// The full Unicode default lower-case mapping (root locale, so the same on every machine;
// context-sensitive final sigma included). Input is expected to be UTF-8.
std::string unicode_lowercase(std::string_view text);

}  // namespace tavin
