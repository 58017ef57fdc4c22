/*
 * Formats a byte count for messages: MiB rounded down, else KiB rounded up, so 1025 bytes gives "2
 * KiB".
 */
#include "commands/filesystem/size_text.hpp"

namespace tavin {

std::string size_text(std::uint64_t bytes) {
  if (bytes >= (std::uint64_t(1) << 20)) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string((bytes + 1023) >> 10) + " KiB";
}

}  // namespace tavin
