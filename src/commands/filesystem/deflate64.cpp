/*
 * Decodes a raw Deflate64 stream from a ByteSource into a ByteSink. Inflater reads the input in
 * chunks into a 64-bit bit buffer, reads block headers, and decodes stored, fixed or dynamic
 * Huffman blocks into a 64 KiB circular window that also serves back-references. The window goes
 * to the sink each time it fills and once more at the end, in order. Errors are thrown as
 * DecodeError and turned into the returned message by inflate64.
 */
#include "commands/filesystem/deflate64.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tavin {
namespace {

constexpr unsigned kMaxBits = 15;
// Deflate64 distances reach 64 KiB back, so the window holds that much; total_ & kWindowMask is
// the write position.
constexpr std::size_t kWindowSize = 65536;
constexpr std::size_t kWindowMask = kWindowSize - 1;

struct DecodeError {
  std::string message;
};

// Length symbols 257..285; in Deflate64 the last one takes 16 extra bits on a base of 3.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
// Distance symbols 0..31; 30 and 31 reach back to 64 KiB.
constexpr std::array<std::uint32_t, 32> kDistanceBase = {
    1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
    49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, 32> kDistanceExtra = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3, 4,
                                                         4,  5,  5,  6,  6,  7,  7,  8,  8,  9, 9,
                                                         10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code as one lookup table over the next 15 input bits (least significant
// first). An entry holds (symbol << 4) | length; 0 marks a bit pattern no code starts with.
class Huffman {
 public:
  Huffman() : table_(std::size_t{1} << kMaxBits, 0) {}

  // left is the unused code space: it doubles at each length and each code of that length takes
  // one. Lengths {1, 1} leave 0; {1, 2} leave one 2-bit code free, which is incomplete.
  void build(const std::uint8_t* lengths, std::size_t count) {
    std::array<unsigned, kMaxBits + 1> per_length{};
    for (std::size_t i = 0; i < count; ++i) ++per_length[lengths[i]];
    // Length 0 marks an unused symbol, which must take no code space.
    per_length[0] = 0;
    int left = 1;
    unsigned used = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
      left <<= 1;
      left -= static_cast<int>(per_length[len]);
      if (left < 0) throw DecodeError{"invalid Huffman code (over-subscribed)"};
      used += per_length[len];
    }
    // An incomplete code is refused, except the single one-bit code deflate permits.
    if (left > 0 && used > 0 && !(used == 1 && per_length[1] == 1)) {
      throw DecodeError{"invalid Huffman code (incomplete)"};
    }
    // next[len] becomes the first canonical code of that length: the codes of each length start
    // after those of the shorter ones, doubled.
    std::array<unsigned, kMaxBits + 2> next{};
    for (unsigned len = 1; len <= kMaxBits; ++len)
      next[len + 1] = (next[len] + per_length[len]) << 1;
    std::fill(table_.begin(), table_.end(), 0);
    for (std::size_t sym = 0; sym < count; ++sym) {
      const unsigned len = lengths[sym];
      if (len == 0) continue;
      const unsigned code = next[len]++;
      unsigned reversed = 0;
      // Codes are sent most significant bit first but the bit buffer is read from its low end, so
      // each code is reversed.
      for (unsigned b = 0; b < len; ++b) reversed |= ((code >> b) & 1u) << (len - 1 - b);
      const auto entry = static_cast<std::uint16_t>((sym << 4) | len);
      // Every 15-bit index whose low len bits equal the reversed code gets the entry: a 2-bit code
      // reversed to 2 fills 2, 6, 10 and so on.
      for (std::size_t fill = reversed; fill < table_.size(); fill += std::size_t{1} << len) {
        table_[fill] = entry;
      }
    }
  }

  std::uint16_t lookup(std::uint32_t bits) const { return table_[bits & ((1u << kMaxBits) - 1)]; }

 private:
  std::vector<std::uint16_t> table_;
};

class Inflater {
 public:
  Inflater(ByteSource& input, const ByteSink& output)
      : input_(input), output_(output), window_(kWindowSize) {}

  void run() {
    bool final_block = false;
    while (!final_block) {
      // Each block opens with a final flag bit and a two-bit type; type 3 is refused.
      final_block = bits(1) != 0;
      switch (bits(2)) {
        case 0:
          stored_block();
          break;
        case 1:
          fixed_tables();
          codes();
          break;
        case 2:
          dynamic_tables();
          codes();
          break;
        default:
          throw DecodeError{"invalid block type"};
      }
    }
    flush(total_ & kWindowMask);
  }

 private:
  void refill_input() {
    auto got = input_.read(buffer_);
    if (!got) throw DecodeError{got.error()};
    buffer_pos_ = 0;
    buffer_len_ = *got;
    // Once a read gives 0 bytes, later refills are skipped.
    if (buffer_len_ == 0) input_done_ = true;
  }

  // Tops the bit buffer up to at least 57 bits while input lasts.
  void fill_bits() {
    // Whole bytes are added only while at most 56 bits are held, so the 64-bit buffer never
    // overflows and ends with 57 to 64 bits.
    while (bit_count_ <= 56) {
      if (buffer_pos_ == buffer_len_) {
        if (input_done_) return;
        refill_input();
        if (input_done_) return;
      }
      bit_buffer_ |= std::uint64_t{buffer_[buffer_pos_++]} << bit_count_;
      bit_count_ += 8;
    }
  }

  std::uint32_t bits(unsigned n) {
    if (n == 0) return 0;
    if (bit_count_ < n) fill_bits();
    if (bit_count_ < n) throw DecodeError{"unexpected end of compressed data"};
    const auto value = static_cast<std::uint32_t>(bit_buffer_ & ((std::uint64_t{1} << n) - 1));
    bit_buffer_ >>= n;
    bit_count_ -= n;
    return value;
  }

  unsigned decode(const Huffman& code) {
    // The lookup runs even with fewer than 15 bits held; the missing high bits are zero, so a
    // short code can still decode near the end.
    if (bit_count_ < kMaxBits) fill_bits();
    const std::uint16_t entry = code.lookup(static_cast<std::uint32_t>(bit_buffer_));
    const unsigned len = entry & 15u;
    // An entry longer than the bits held relied on bits not yet read: at the input's end that is a
    // truncated stream, otherwise a bad code.
    if (entry == 0 || len > bit_count_) {
      if (bit_count_ < kMaxBits && input_done_)
        throw DecodeError{"unexpected end of compressed data"};
      throw DecodeError{"invalid Huffman code"};
    }
    bit_buffer_ >>= len;
    bit_count_ -= len;
    return entry >> 4;
  }

  void put(std::uint8_t byte) {
    window_[total_ & kWindowMask] = byte;
    ++total_;
    // When the position wraps to 0, the window from pending_start_ to its end is written out
    // before any of it is overwritten.
    if ((total_ & kWindowMask) == 0) flush(kWindowSize);
  }

  void flush(std::size_t end) {
    if (end > pending_start_) {
      auto written = output_(
          std::span<const std::uint8_t>(window_.data() + pending_start_, end - pending_start_));
      if (!written) throw DecodeError{written.error()};
    }
    pending_start_ = end & kWindowMask;
  }

  void stored_block() {
    // Stored data starts on a byte boundary, so the leftover bits of the current byte are dropped.
    bit_buffer_ >>= bit_count_ % 8;
    bit_count_ -= bit_count_ % 8;
    const std::uint32_t len = bits(16);
    const std::uint32_t nlen = bits(16);
    if ((len ^ 0xffffu) != nlen) throw DecodeError{"invalid stored block lengths"};
    for (std::uint32_t i = 0; i < len; ++i) {
      // After alignment the bit buffer holds only whole bytes already read ahead; those come
      // first, then bytes are taken straight from the input buffer.
      if (bit_count_ >= 8) {
        put(static_cast<std::uint8_t>(bits(8)));
        continue;
      }
      if (buffer_pos_ == buffer_len_) {
        if (!input_done_) refill_input();
        if (input_done_) throw DecodeError{"unexpected end of compressed data"};
      }
      put(buffer_[buffer_pos_++]);
    }
  }

  void fixed_tables() {
    if (!fixed_built_) {
      std::array<std::uint8_t, 288> lit{};
      // The fixed deflate lengths: symbols 0-143 use 8 bits, 144-255 use 9, 256-279 use 7 and
      // 280-287 use 8; all 32 distance symbols use 5. They are built once and reused for later
      // fixed blocks.
      for (std::size_t i = 0; i < 144; ++i) lit[i] = 8;
      for (std::size_t i = 144; i < 256; ++i) lit[i] = 9;
      for (std::size_t i = 256; i < 280; ++i) lit[i] = 7;
      for (std::size_t i = 280; i < 288; ++i) lit[i] = 8;
      std::array<std::uint8_t, 32> dist{};
      dist.fill(5);
      fixed_literals_.build(lit.data(), lit.size());
      fixed_distances_.build(dist.data(), dist.size());
      fixed_built_ = true;
    }
    literals_ = &fixed_literals_;
    distances_ = &fixed_distances_;
  }

  void dynamic_tables() {
    // Five bits allow up to 288 literal/length symbols, of which more than 286 are refused; up to
    // 32 distance symbols are allowed.
    const unsigned nlit = bits(5) + 257;
    const unsigned ndist = bits(5) + 1;
    const unsigned nclen = bits(4) + 4;
    if (nlit > 286) throw DecodeError{"too many length or distance symbols"};
    std::array<std::uint8_t, 19> clen{};
    for (unsigned i = 0; i < nclen; ++i)
      clen[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(bits(3));
    // The code-length code is needed only until the length list is read, and the distance table is
    // rebuilt from scratch afterwards.
    Huffman& clen_code = dynamic_distances_;  // reused before the distance code is built
    clen_code.build(clen.data(), clen.size());
    std::array<std::uint8_t, 286 + 32> lengths{};
    unsigned n = 0;
    // Literal and distance lengths form one list, so a repeat may run from one into the other.
    while (n < nlit + ndist) {
      const unsigned sym = decode(clen_code);
      if (sym < 16) {
        lengths[n++] = static_cast<std::uint8_t>(sym);
        continue;
      }
      std::uint8_t value = 0;
      unsigned repeat = 0;
      if (sym == 16) {
        if (n == 0) throw DecodeError{"repeated length with no first length"};
        value = lengths[n - 1];
        // Symbol 16 repeats the previous length 3 to 6 times, 17 gives 3 to 10 zeros and 18 gives
        // 11 to 138 zeros.
        repeat = 3 + bits(2);
      } else if (sym == 17) {
        repeat = 3 + bits(3);
      } else {
        repeat = 11 + bits(7);
      }
      if (n + repeat > nlit + ndist) throw DecodeError{"too many code lengths"};
      while (repeat-- > 0) lengths[n++] = value;
    }
    if (lengths[256] == 0) throw DecodeError{"missing end-of-block code"};
    dynamic_literals_.build(lengths.data(), nlit);
    dynamic_distances_.build(lengths.data() + nlit, ndist);
    literals_ = &dynamic_literals_;
    distances_ = &dynamic_distances_;
  }

  void codes() {
    for (;;) {
      const unsigned sym = decode(*literals_);
      if (sym < 256) {
        put(static_cast<std::uint8_t>(sym));
        continue;
      }
      if (sym == 256) return;
      const unsigned li = sym - 257;
      if (li >= kLengthBase.size()) throw DecodeError{"invalid length symbol"};
      // Symbol 265 is index 8, so base 11 plus one extra bit gives 11 or 12; symbol 285 gives 3
      // plus 16 extra bits, up to 65538.
      const std::uint32_t length = kLengthBase[li] + bits(kLengthExtra[li]);
      const unsigned di = decode(*distances_);
      if (di >= kDistanceBase.size()) throw DecodeError{"invalid distance symbol"};
      // Symbol 31 gives 49153 plus 14 extra bits, so 49153 to 65536.
      const std::uint32_t distance = kDistanceBase[di] + bits(kDistanceExtra[di]);
      if (distance > total_) throw DecodeError{"invalid distance too far back"};
      // Bytes are copied one at a time so a copy may overlap its own output: distance 1 with
      // length 5 repeats the last byte five times.
      for (std::uint32_t i = 0; i < length; ++i) put(window_[(total_ - distance) & kWindowMask]);
    }
  }

  ByteSource& input_;
  const ByteSink& output_;
  std::array<std::uint8_t, 65536> buffer_{};
  std::size_t buffer_pos_ = 0;
  std::size_t buffer_len_ = 0;
  bool input_done_ = false;
  std::uint64_t bit_buffer_ = 0;
  unsigned bit_count_ = 0;
  std::vector<std::uint8_t> window_;
  std::uint64_t total_ = 0;
  std::size_t pending_start_ = 0;
  bool fixed_built_ = false;
  Huffman fixed_literals_, fixed_distances_, dynamic_literals_, dynamic_distances_;
  const Huffman* literals_ = nullptr;
  const Huffman* distances_ = nullptr;
};

}  // namespace

std::expected<void, std::string> inflate64(ByteSource& input, const ByteSink& output) {
  try {
    // Made on the heap because the Inflater holds its 64 KiB input buffer inline.
    auto inflater = std::make_unique<Inflater>(input, output);
    inflater->run();
  } catch (const DecodeError& e) {
    return std::unexpected(e.message);
  }
  return {};
}

}  // namespace tavin
