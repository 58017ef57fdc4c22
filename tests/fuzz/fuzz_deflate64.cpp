// Raw Deflate64 streams from the fuzzer go through our inflater.
#include <algorithm>
#include <cstdint>

#include "commands/filesystem/deflate64.hpp"

namespace {

class Input : public tavin::ByteSource {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::expected<std::size_t, std::string> read(std::span<std::uint8_t> buffer) override {
    // Small pieces, so refills happen in the middle of codes.
    const std::size_t n = std::min({buffer.size(), size_ - pos_, std::size_t{3000}});
    std::copy_n(data_ + pos_, n, buffer.data());
    pos_ += n;
    return n;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  std::size_t produced = 0;
  (void)tavin::inflate64(
      input, [&](std::span<const std::uint8_t> chunk) -> std::expected<void, std::string> {
        produced += chunk.size();
        if (produced > (std::size_t{64} << 20)) return std::unexpected("enough");
        return {};
      });
  return 0;
}
