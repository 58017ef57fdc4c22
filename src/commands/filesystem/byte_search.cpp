#include "commands/filesystem/byte_search.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavin {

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

const char* find_either(const char* data, std::size_t size, char a, char b) {
  if (a == b) return static_cast<const char*>(std::memchr(data, a, size));
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(a);
  const __m128i second = _mm_set1_epi8(b);
  for (; size - i >= 16; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const int hits = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, first), _mm_cmpeq_epi8(chunk, second)));
    if (hits != 0) return data + i + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  for (; i < size; ++i) {
    if (data[i] == a || data[i] == b) return data + i;
  }
  return nullptr;
}

}  // namespace tavin
