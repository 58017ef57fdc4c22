/*
 * Builds Base64 text and data URLs. A path's extension picks a MIME type from a fixed table, and
 * the bytes are encoded straight after the "data:...;base64," prefix into one preallocated string.
 */
#include "commands/filesystem/data_url.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "base/name_rules.hpp"
#include "base/path_names.hpp"
#include "base/unicode_text.hpp"

namespace tavin {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kMimeTypes = {{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},
    {"svg", "image/svg+xml"},
    {"webp", "image/webp"},
    {"pdf", "application/pdf"},
    {"epub", "application/epub+zip"},
}};

// Four characters per started group of three bytes, padding included: 4 bytes give (4 + 2) / 3 * 4
// = 8, and 0 bytes give 0.
std::size_t base64_size(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

void append_base64(std::string& out, std::string_view bytes) {
  // Read as unsigned bytes so values of 0x80 and above are not sign-extended into the shifted
  // word.
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    // Three bytes make 24 bits, cut from the top into four 6-bit alphabet indexes: "Man" gives
    // "TWFu".
    const std::uint32_t v = (s[i] << 16) | (s[i + 1] << 8) | s[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  // One leftover byte gives two characters and "==", as "M" gives "TQ=="; two leftover bytes give
  // three characters and "=".
  if (n - i == 1) {
    const std::uint32_t v = s[i] << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.append("==");
  } else if (n - i == 2) {
    const std::uint32_t v = (s[i] << 16) | (s[i + 1] << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
}

}  // namespace

std::string encode_base64(std::string_view bytes) {
  std::string out;
  out.reserve(base64_size(bytes.size()));
  append_base64(out, bytes);
  return out;
}

std::string_view mime_type_for_path(std::string_view path) {
  const auto name = last_path_component(path);
  const auto extension = name ? name_extension(*name) : std::nullopt;
  if (extension) {
    // Lower-casing lets "photo.PNG" match "png"; no last component or no extension falls through
    // to the default.
    const std::string lower = unicode_lowercase(*extension);
    for (const auto& [known, mime] : kMimeTypes) {
      if (known == lower) return mime;
    }
  }
  return "application/octet-stream";
}

std::string make_data_url(std::string_view path, std::string_view bytes) {
  const std::string_view mime = mime_type_for_path(path);
  std::string out;
  // 5 and 8 are the lengths of "data:" and ";base64,", so the string is allocated once.
  out.reserve(5 + mime.size() + 8 + base64_size(bytes.size()));
  out.append("data:").append(mime).append(";base64,");
  append_base64(out, bytes);
  return out;
}

}  // namespace tavin
