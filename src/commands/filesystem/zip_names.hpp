#pragma once

#include <string>
#include <string_view>

namespace tavin {

// Zip names without the UTF-8 flag are in the old DOS code page 437.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace tavin
