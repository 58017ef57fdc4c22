#pragma once

#include <string>
#include <string_view>

namespace tavin {

bool is_valid_utf8(std::string_view bytes);

// Each maximal ill-formed subsequence becomes one U+FFFD; well-formed parts are kept.
std::string repair_utf8(std::string_view bytes);

void append_utf8(std::string& out, char32_t code_point);

// The full Unicode default lower-case mapping (root locale, so the same on every machine;
// context-sensitive final sigma included). Input is expected to be UTF-8.
std::string unicode_lowercase(std::string_view text);

}  // namespace tavin
