/*
 * Escapes text into JSON string bodies in two passes that must agree byte for byte:
 * json_escaped_size computes the exact output length and write_json_escaped fills a buffer of that
 * length. Both scan eight bytes at a time and do per-byte work only for a word holding a byte that
 * needs escaping. append_json_string sizes the destination once, writes in place under huge-page
 * advice, and repairs ill-formed UTF-8 first.
 */
#include "framework/json_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/huge_pages.hpp"
#include "framework/utf8.hpp"

namespace tavin::framework {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Whether any of eight bytes is a control character, a quote or a backslash.
bool needs_escape(std::uint64_t bytes) {
  // XOR zeroes lanes equal to a quote or backslash, and (x - ones) & ~x then sets a high bit at a
  // zero lane; the first term does the same for bytes below 0x20. Bytes from 0x80 up are masked
  // out by ~bytes. A borrow can mark extra lanes, but only in a word with a real hit, and the byte
  // loop decides each byte anyway.
  const std::uint64_t quote = bytes ^ (kOnes * '"');
  const std::uint64_t backslash = bytes ^ (kOnes * '\\');
  return (((bytes - kOnes * 0x20) & ~bytes) | ((quote - kOnes) & ~quote) |
          ((backslash - kOnes) & ~backslash)) &
         kHighs;
}

bool is_plain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

// Bytes that escaping adds to one character.
std::size_t growth(unsigned char c) {
  if (is_plain(c)) return 0;
  const bool short_form =
      c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t';
  return short_form ? 1 : 5;
}

char* write_char(char* out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (is_plain(c)) {
    *out++ = static_cast<char>(c);
    return out;
  }
  *out++ = '\\';
  switch (c) {
    case '"':
      *out++ = '"';
      break;
    case '\\':
      *out++ = '\\';
      break;
    case '\b':
      *out++ = 'b';
      break;
    case '\f':
      *out++ = 'f';
      break;
    case '\n':
      *out++ = 'n';
      break;
    case '\r':
      *out++ = 'r';
      break;
    case '\t':
      *out++ = 't';
      break;
    default:
      out = std::copy_n("u00", 3, out);
      *out++ = kHex[c >> 4];
      *out++ = kHex[c & 15];
  }
  return out;
}

void append_escaped(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  const std::size_t size = json_escaped_size(text);
  // Room for the closing quote too, so that a large text is written into one exact allocation.
  out.reserve(start + size + 1);
  // The first start bytes keep their content; the lambda writes exactly size bytes after them,
  // which holds only while json_escaped_size and write_json_escaped agree.
  out.resize_and_overwrite(start + size, [&](char* buffer, std::size_t n) {
    const HugePagesWhileWriting huge(buffer + start, size);
    write_json_escaped(buffer + start, text);
    return n;
  });
}

}  // namespace

std::size_t json_escaped_size(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t size = n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, s + i, 8);
    if (!needs_escape(bytes)) continue;
    for (std::size_t k = i; k < i + 8; ++k) size += growth(s[k]);
  }
  for (; i < n; ++i) size += growth(s[i]);
  return size;
}

char* write_json_escaped(char* out, std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, s + i, 8);
    if (!needs_escape(bytes)) {
      std::memcpy(out, s + i, 8);
      out += 8;
      continue;
    }
    for (std::size_t k = i; k < i + 8; ++k) out = write_char(out, s[k]);
  }
  for (; i < n; ++i) out = write_char(out, s[i]);
  return out;
}

void append_json_string(std::string& out, std::string_view text) {
  out.push_back('"');
  if (is_valid_utf8(text)) {
    append_escaped(out, text);
  } else {
    append_escaped(out, repair_utf8(text));
  }
  out.push_back('"');
}

}  // namespace tavin::framework
