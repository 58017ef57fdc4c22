/*
 * Tests the Deflate64 inflater with hand-built bit streams. BitWriter packs bits in deflate's
 * order: plain fields least significant bit first, Huffman codes most significant bit first, bytes
 * filled from bit 0. stream_with uses it to write a stored block followed by a fixed-Huffman block
 * of long-length, far-distance matches. PieceSource feeds the result in pieces of up to seven
 * bytes, and inflate collects what the sink receives. The tests compare the output with matches
 * replayed byte by byte, map broken streams to exact error texts, and check that a failing sink
 * stops decoding.
 */
#include "commands/filesystem/deflate64.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tavin {
namespace {

// Hands the input out a few bytes at a time, so refills happen mid-code.
class PieceSource : public ByteSource {
 public:
  explicit PieceSource(std::string data) : data_(std::move(data)) {}
  std::expected<std::size_t, std::string> read(std::span<std::uint8_t> buffer) override {
    // Gives at most seven bytes per read and returns 0 once the data is used up.
    const std::size_t n = std::min({buffer.size(), data_.size() - pos_, std::size_t{7}});
    std::copy_n(data_.data() + pos_, n, buffer.data());
    pos_ += n;
    return n;
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

class BitWriter {
 public:
  void bits(std::uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) bit((value >> i) & 1u);
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;) bit((value >> i) & 1u);
  }
  // Pads the last byte with zero bits, and does nothing when already on a byte boundary.
  void align() {
    while (used_ != 0) bit(0);
  }
  void byte(std::uint8_t b) { bits(b, 8); }
  // Writes a literal/length symbol with deflate's fixed Huffman code: 8 bits for 0-143, 9 for
  // 144-255, 7 for 256-279, 8 for 280-287.
  void fixed_symbol(unsigned sym) {
    if (sym < 144) {
      code(0x30 + sym, 8);
    } else if (sym < 256) {
      code(0x190 + sym - 144, 9);
    } else if (sym < 280) {
      code(sym - 256, 7);
    } else {
      code(0xc0 + sym - 280, 8);
    }
  }
  std::string finish() {
    align();
    return out_;
  }

 private:
  // used_ counts the bits filled in the last byte, and a new zero byte is started when it wraps to
  // 0.
  void bit(unsigned b) {
    if (used_ == 0) out_.push_back(0);
    out_.back() = static_cast<char>(out_.back() | (b << used_));
    used_ = (used_ + 1) % 8;
  }
  std::string out_;
  unsigned used_ = 0;
};

// Returns all decoded bytes in order, or the decoder's error text.
std::expected<std::string, std::string> inflate(const std::string& stream) {
  PieceSource source(stream);
  std::string out;
  auto result = inflate64(
      source, [&](std::span<const std::uint8_t> chunk) -> std::expected<void, std::string> {
        out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
        return {};
      });
  if (!result) return std::unexpected(result.error());
  return out;
}

struct Match {
  std::uint32_t length;
  std::uint32_t distance;
};

// A stored block of random bytes, then a fixed block with the given matches and one literal.
std::string stream_with(const std::string& stored, const std::vector<Match>& matches) {
  BitWriter w;
  // First block, not final, stored type. After alignment come LEN and its one's complement NLEN,
  // then the raw bytes.
  w.bits(0, 1);
  w.bits(0, 2);
  w.align();
  w.bits(static_cast<std::uint32_t>(stored.size()), 16);
  w.bits(static_cast<std::uint32_t>(~stored.size()) & 0xffff, 16);
  for (char c : stored) w.byte(static_cast<std::uint8_t>(c));
  // Final block with fixed Huffman codes.
  w.bits(1, 1);
  w.bits(1, 2);
  for (const Match& m : matches) {
    // In Deflate64, length symbol 285 takes 16 extra bits over a base of 3, so 65538 is written as
    // 65535 and 300 as 297.
    if (m.length == 65538 || m.length > 258) {
      w.fixed_symbol(285);
      w.bits(m.length - 3, 16);
    } else {
      ADD_FAILURE() << "only long matches here";
    }
    // Distance codes 30 and 31 have bases 32769 and 49153 with 14 extra bits. 40000 becomes code
    // 30 plus 7231, and 65536 becomes code 31 plus 16383.
    const unsigned code = m.distance >= 49153 ? 31 : 30;
    w.code(code, 5);
    w.bits(m.distance - (code == 31 ? 49153 : 32769), 14);
  }
  w.fixed_symbol('Z');
  w.fixed_symbol(256);
  return w.finish();
}

std::string random_bytes(std::size_t n) {
  // A fixed seed makes the stored bytes the same on every run.
  std::mt19937 rng(42);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

TEST(Inflate64, LongLengthsAndFarDistances) {
  const std::string stored = random_bytes(40000);
  const auto result = inflate(stream_with(stored, {{65538, 40000}, {300, 65536}}));
  ASSERT_TRUE(result.has_value()) << result.error();
  std::string expected = stored;
  // Rebuilds the expected output by copying byte by byte from the given distance, so the copy
  // overlaps its own output, as a match does.
  for (std::uint32_t i = 0; i < 65538; ++i) expected.push_back(expected[expected.size() - 40000]);
  for (std::uint32_t i = 0; i < 300; ++i) expected.push_back(expected[expected.size() - 65536]);
  expected.push_back('Z');
  EXPECT_EQ(result->size(), expected.size());
  EXPECT_EQ(*result, expected);
}

TEST(Inflate64, BrokenStreams) {
  const std::string stored = random_bytes(40000);
  const std::string good = stream_with(stored, {{65538, 40000}});
  struct Case {
    std::string stream;
    std::string message;
  } cases[] = {
      {stream_with(stored, {{300, 40001}}), "invalid distance too far back"},
      {good.substr(0, good.size() - 3), "unexpected end of compressed data"},
      {std::string(1, '\x07'), "invalid block type"},
      {std::string("\x00\x05\x00\x00\x00", 5), "invalid stored block lengths"},
      {"", "unexpected end of compressed data"},
  };
  for (const Case& c : cases) {
    auto result = inflate(c.stream);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), c.message);
  }
}

TEST(Inflate64, SinkFailureStopsDecoding) {
  PieceSource source(stream_with(random_bytes(40000), {{65538, 40000}}));
  int calls = 0;
  auto result =
      inflate64(source, [&](std::span<const std::uint8_t>) -> std::expected<void, std::string> {
        ++calls;
        return std::unexpected("disk full");
      });
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "disk full");
  // The sink is called once and decoding stops at its first error, which is passed back unchanged.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tavin
