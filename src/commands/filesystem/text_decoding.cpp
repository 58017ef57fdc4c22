/*
 * Turns a file's bytes into UTF-8: a UTF-16 byte order mark selects big- or little-endian decoding
 * of the rest, otherwise the bytes are kept when they are valid UTF-8 and repaired when not.
 */
#include "commands/filesystem/text_decoding.hpp"

#include <cstdint>

#include "base/unicode_text.hpp"

namespace tavin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <bool BigEndian>
std::string decode_utf16(std::string_view bytes) {
  const std::size_t count = bytes.size() / 2;
  auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char16_t>(BigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  // A size guess only; units needing three bytes each make the string grow past it.
  out.reserve(count * 3 / 2);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = unit(i);
    // A high surrogate with no unit after it, or followed by a unit that is not a low surrogate,
    // falls through to U+FFFD, and the next unit is decoded on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
      const char16_t next = unit(i + 1);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    append_utf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : static_cast<char32_t>(u));
  }
  return out;
}

}  // namespace

std::string decode_utf16be_units(std::string_view bytes) { return decode_utf16<true>(bytes); }

std::string decode_utf16le_units(std::string_view bytes) { return decode_utf16<false>(bytes); }

std::string decode_file_text(std::string bytes) {
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    // The two mark bytes are dropped before decoding.
    if (b0 == 0xFE && b1 == 0xFF) return decode_utf16be_units(std::string_view(bytes).substr(2));
    if (b0 == 0xFF && b1 == 0xFE) return decode_utf16le_units(std::string_view(bytes).substr(2));
  }
  if (is_valid_utf8(bytes)) return bytes;
  return repair_utf8(bytes);
}

}  // namespace tavin
