/*
 * UTF-8 helpers around ICU: a code point encoder, and a root-locale lower-caser. The lower-caser
 * takes a pure-ASCII shortcut and otherwise runs ICU's UTF-8 mapping with a case map kept per
 * thread.
 */
#include "base/unicode_text.hpp"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tavin {
namespace {

struct CaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

UCaseMap* root_case_map() {
  // Because the map is thread_local, each thread opens its own on its first non-ASCII call and
  // closes it when the thread ends. A failed open throws ICU's error name.
  thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    // "" is ICU's root locale: no language-specific tailoring such as Turkish dotless i.
    std::unique_ptr<UCaseMap, CaseMapCloser> opened(ucasemap_open("", 0, &status));
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    return opened;
  }();
  return map.get();
}

}  // namespace

// Encodes by range. U+00E9 is below 0x800, so it becomes 0xC3 (0xC0 | 0xE9 >> 6) followed by 0xA9
// (0x80 | 0x29).
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string unicode_lowercase(std::string_view text) {
  if (is_ascii(text)) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  UCaseMap* map = root_case_map();
  // Lower-casing can grow a string (U+0130 becomes two characters); retry once with the size
  // ICU asks for.
  std::string out(text.size() + 16, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written =
        ucasemap_utf8ToLower(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                             static_cast<int32_t>(text.size()), &status);
    // On overflow ICU reports the full length needed in written, so the second pass gets a buffer
    // of exactly that size.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<std::size_t>(written));
      continue;
    }
    // Any other ICU failure, like two overflows in a row below, gives back the input unchanged.
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<std::size_t>(written));
    return out;
  }
  return std::string(text);
}

}  // namespace tavin
