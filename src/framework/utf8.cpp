/*
 * Checks and repairs UTF-8 against the well-formed byte ranges of the Unicode standard.
 * scan_sequence sorts out one multibyte sequence from its lead byte. is_valid_utf8 skips ASCII in
 * 32- and 8-byte blocks and stops at the first ill-formed sequence, while repair_utf8 copies
 * well-formed runs as they are and writes U+FFFD for each ill-formed subpart.
 */
#include "framework/utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tavin::framework {
namespace {

// Length of the sequence that starts the input: positive when it is well-formed, -k when its
// first k bytes are a maximal ill-formed subpart (one replacement character each).
inline int scan_sequence(const unsigned char* s, std::size_t n) {
  const unsigned char lead = s[0];
  if (lead < 0x80) return 1;
  int continuations = 0;
  // This range holds for the first continuation byte only; the E0, ED, F0 and F4 cases narrow it
  // to shut out overlong forms, surrogates and values past U+10FFFF, and the loop widens it again
  // afterwards.
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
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
    // C0, C1, F5 to FF and stray continuation bytes cannot start a sequence, so each one is a
    // subpart of its own.
    return -1;
  }
  for (int k = 1; k <= continuations; ++k) {
    // A sequence cut off by the end counts its valid prefix as one subpart: for E2 82 at the end,
    // k reaches 2 and the result is -2.
    if (static_cast<std::size_t>(k) >= n) return -k;
    const unsigned char c = s[k];
    if (c < lo || c > hi) return -k;
    lo = 0x80;
    hi = 0xBF;
  }
  return continuations + 1;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Thirty-two, then eight ASCII bytes at a time: most text is mostly ASCII.
    if (i + 32 <= n) {
      std::uint64_t words[4];
      std::memcpy(words, s + i, 32);
      // OR-ing the four words keeps any high bit that is set, so one mask test shows whether all
      // 32 bytes are ASCII.
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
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
    // The pending well-formed run is flushed before the replacement, and run_start then points at
    // the byte after the subpart.
    out.append(bytes.substr(run_start, i - run_start));
    out.append("\xEF\xBF\xBD");
    i += static_cast<std::size_t>(-len);
    run_start = i;
  }
  out.append(bytes.substr(run_start));
  return out;
}

}  // namespace tavin::framework
