#pragma once

#include <cstdint>
#include <string_view>

namespace tavin {

// SipHash-1-3 (one compression round, three finalisation rounds) of the given bytes.
std::uint64_t siphash13(std::string_view bytes, std::uint64_t k0, std::uint64_t k1);

}  // namespace tavin
