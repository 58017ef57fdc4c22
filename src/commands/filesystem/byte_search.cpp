#include "commands/filesystem/byte_search.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tavin {

namespace {

bool is_ascii_letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// How common a byte is in source code and prose, higher is more common: the bytes looked for
// first are the rarest, so that few places need checking whole.
int commonness(unsigned char c) {
  static constexpr std::string_view kLetters = "zqjxkvbpygfwmucldrhsnioate";
  if (c == ' ') return 100;
  if (c == '\n' || c == '\t') return 70;
  if (c >= 'a' && c <= 'z') return 40 + 2 * static_cast<int>(kLetters.find(static_cast<char>(c)));
  if (c >= 'A' && c <= 'Z')
    return 15 + static_cast<int>(kLetters.find(static_cast<char>(c | 0x20)));
  if (c >= '0' && c <= '9') return 35;
  if (std::string_view("(){}[];,.=_-:'\"/*<>").find(static_cast<char>(c)) !=
      std::string_view::npos) {
    return 50;
  }
  if (c >= 0x80) return 10;
  return c < 0x20 ? 5 : 20;
}

#if defined(__x86_64__)

bool has_avx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

// The two probe bytes as the vector loops compare them: (text | fold) == wanted.
struct Probe {
  std::size_t first, second;
  char first_wanted, first_fold, second_wanted, second_fold;
};

// Checks the starts a vector step marked, lowest first; on a match `i` becomes its start.
template <class Check>
inline bool checked_hit(unsigned hits, std::size_t& i, const Check& check, bool& found) {
  for (; hits != 0; hits &= hits - 1) {
    const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(hits));
    if (check(at)) {
      found = true;
      i = at;
      return true;
    }
  }
  return false;
}

// Scans 16 starts at a time from `i`; gives the start found, or where the scan stopped (not
// past `size - reach` for the widest probe), with `found` false.
template <class Check>
std::size_t scan_sse2(const char* data, std::size_t size, const Probe& p, std::size_t i,
                      const Check& check, bool& found) {
  const std::size_t reach = std::max(p.first, p.second) + 16;
  const __m128i w1 = _mm_set1_epi8(p.first_wanted), f1 = _mm_set1_epi8(p.first_fold);
  const __m128i w2 = _mm_set1_epi8(p.second_wanted), f2 = _mm_set1_epi8(p.second_fold);
  for (; i + reach <= size; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + p.first));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + p.second));
    auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpeq_epi8(_mm_or_si128(a, f1), w1), _mm_cmpeq_epi8(_mm_or_si128(b, f2), w2))));
    if (checked_hit(hits, i, check, found)) return i;
  }
  return i;
}

template <class Check>
__attribute__((target("avx2"))) std::size_t scan_avx2(const char* data, std::size_t size,
                                                      const Probe& p, std::size_t i,
                                                      const Check& check, bool& found) {
  const std::size_t reach = std::max(p.first, p.second) + 32;
  const __m256i w1 = _mm256_set1_epi8(p.first_wanted), f1 = _mm256_set1_epi8(p.first_fold);
  const __m256i w2 = _mm256_set1_epi8(p.second_wanted), f2 = _mm256_set1_epi8(p.second_fold);
  for (; i + reach <= size; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + p.first));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + p.second));
    auto hits = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, f1), w1),
                                              _mm256_cmpeq_epi8(_mm256_or_si256(b, f2), w2))));
    if (checked_hit(hits, i, check, found)) return i;
  }
  return i;
}

#endif

}  // namespace

std::size_t count_byte(const char* data, std::size_t size, char byte) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  while (size - i >= 16) {
    // Each equal lane adds one (0 - -1); at most 255 rounds fit the byte lanes.
    __m128i lanes = _mm_setzero_si128();
    std::size_t rounds = 0;
    for (; rounds < 255 && size - i >= 16; ++rounds, i += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, wanted));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < size; ++i) count += data[i] == byte;
  return count;
}

LiteralFinder::LiteralFinder(std::string_view literal, bool fold_ascii_case)
    : wanted_(literal), fold_(literal.size(), '\0'), folded_(fold_ascii_case) {
  std::vector<std::pair<int, std::size_t>> ranked;
  for (std::size_t i = 0; i < wanted_.size(); ++i) {
    const auto c = static_cast<unsigned char>(wanted_[i]);
    int common = commonness(c);
    if (fold_ascii_case && is_ascii_letter(c)) {
      fold_[i] = 0x20;
      wanted_[i] = static_cast<char>(c | 0x20);
      // Either case may be met.
      common = std::max(commonness(c | 0x20), commonness(c & ~0x20)) + 5;
    }
    ranked.emplace_back(common, i);
  }
  if (ranked.empty()) return;
  std::stable_sort(ranked.begin(), ranked.end());
  first_ = ranked[0].second;
  second_ = first_;
  // A second byte of another value where there is one: two equal bytes filter less.
  for (std::size_t k = 1; k < ranked.size(); ++k) {
    if (wanted_[ranked[k].second] != wanted_[first_] || k + 1 == ranked.size()) {
      second_ = ranked[k].second;
      break;
    }
  }
}

bool LiteralFinder::matches_at(const char* at) const {
  if (!folded_) return std::memcmp(at, wanted_.data(), wanted_.size()) == 0;
  for (std::size_t i = 0; i < wanted_.size(); ++i) {
    if ((at[i] | fold_[i]) != wanted_[i]) return false;
  }
  return true;
}

const char* LiteralFinder::find(const char* data, std::size_t size) const {
  const std::size_t n = wanted_.size();
  if (n == 0) return data;
  if (size < n) return nullptr;
  const std::size_t last = size - n;  // the last start where the literal fits
  if (n == 1 && !folded_) return static_cast<const char*>(std::memchr(data, wanted_[0], size));
  std::size_t i = 0;
#if defined(__x86_64__)
  const Probe probe{first_,        second_,          wanted_[first_],
                    fold_[first_], wanted_[second_], fold_[second_]};
  const auto check = [&](std::size_t at) { return at <= last && matches_at(data + at); };
  bool found = false;
  i = has_avx2() ? scan_avx2(data, size, probe, i, check, found)
                 : scan_sse2(data, size, probe, i, check, found);
  if (found) return data + i;
  // What is left is shorter than a vector and its probes.
  i = scan_sse2(data, size, probe, i, check, found);
  if (found) return data + i;
#endif
  for (; i <= last; ++i) {
    if ((data[i + first_] | fold_[first_]) == wanted_[first_] && matches_at(data + i)) {
      return data + i;
    }
  }
  return nullptr;
}

}  // namespace tavin
