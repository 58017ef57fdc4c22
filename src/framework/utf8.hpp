#pragma once

#include <string>
#include <string_view>

namespace tavin::framework {

bool is_valid_utf8(std::string_view bytes);

// Each maximal ill-formed subsequence becomes one U+FFFD; well-formed parts are kept.
std::string repair_utf8(std::string_view bytes);

}  // namespace tavin::framework
