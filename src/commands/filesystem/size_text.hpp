#pragma once

#include <cstdint>
#include <string>

namespace tavin {

// A size as messages name it: whole MiB from 1 MiB on, else KiB rounded up ("300 MiB", "4 KiB").
std::string size_text(std::uint64_t bytes);

}  // namespace tavin
