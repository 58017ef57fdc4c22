#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>

namespace tavin {

// Where a decoder pulls its compressed bytes from. read fills up to buffer.size() bytes and gives
// how many it wrote, 0 at the end of the input.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::expected<std::size_t, std::string> read(std::span<std::uint8_t> buffer) = 0;
};

// Where a decoder pushes what it decoded, chunk by chunk.
using ByteSink = std::function<std::expected<void, std::string>(std::span<const std::uint8_t>)>;

}  // namespace tavin
