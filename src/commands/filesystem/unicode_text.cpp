/*
 * Checks, repairs, encodes and lower-cases UTF-8 text. scan_sequence judges one sequence by the
 * well-formed byte ranges of UTF-8 and reports how many bytes a bad start covers. is_valid_utf8
 * and repair_utf8 both step through text with it; repair copies valid runs whole and writes one
 * U+FFFD per bad subpart. Lower-casing takes an ASCII shortcut and otherwise goes through an ICU
 * case map opened once per thread.
 */
#include "commands/filesystem/unicode_text.hpp"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tavin {
namespace {

// Length of the sequence that starts the input: positive when it is well-formed, -k when its
// first k bytes are a maximal ill-formed subpart (one replacement character each).
int scan_sequence(const unsigned char* s, std::size_t n) {
  // The caller passes at least one byte.
  const unsigned char lead = s[0];
  if (lead < 0x80) return 1;
  int continuations = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  // lo and hi narrow only the first continuation: after E0 and F0 to rule out overlong forms,
  // after ED to rule out surrogates, and after F4 to stay at or below U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
  } else if (lead == 0xE0) {
    continuations = 2;
    lo = 0xA0;
  } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
    continuations = 2;
  } else if (lead == 0xED) {
    continuations = 2;
    hi = 0x9F;
  } else if (lead == 0xF0) {
    continuations = 3;
    lo = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    continuations = 3;
  } else if (lead == 0xF4) {
    continuations = 3;
    hi = 0x8F;
  } else {
    // 80 to C1 and F5 to FF never start a sequence, so the byte alone is one bad subpart.
    return -1;
  }
  for (int k = 1; k <= continuations; ++k) {
    // For example E2 82 at the end of input returns -2, so both bytes become one U+FFFD; E0 80
    // returns -1, and the 80 is then judged on its own, giving two replacements.
    if (static_cast<std::size_t>(k) >= n) return -k;
    const unsigned char c = s[k];
    if (c < lo || c > hi) return -k;
    lo = 0x80;
    hi = 0xBF;
  }
  return continuations + 1;
}

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

struct CaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

UCaseMap* root_case_map() {
  // A failed open throws before the thread_local is initialized, so the next call in that thread
  // tries again.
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

bool is_valid_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const int len = scan_sequence(s + i, n - i);
    if (len < 0) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

std::string repair_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::string out;
  out.reserve(n + n / 8);
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const int len = scan_sequence(s + i, n - i);
    if (len > 0) {
      i += static_cast<std::size_t>(len);
      continue;
    }
    // Flushes the valid run before the bad bytes, then skips all -len of them.
    out.append(bytes.substr(run_start, i - run_start));
    out.append("\xEF\xBF\xBD");
    i += static_cast<std::size_t>(-len);
    run_start = i;
  }
  out.append(bytes.substr(run_start));
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // For example U+00E9 encodes as C3 A9.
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
  // Only A to Z change in the shortcut, which matches the full mapping for ASCII input.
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
    // On overflow ICU returns the length it needs, so the second attempt is sized exactly.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(static_cast<std::size_t>(written));
      continue;
    }
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<std::size_t>(written));
    return out;
  }
  // A second overflow, like any other failure, gives back the input unchanged.
  return std::string(text);
}

}  // namespace tavin
