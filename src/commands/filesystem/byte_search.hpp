#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Byte scans over whole blocks of a file, 16 or 32 bytes at a step where the processor allows.
namespace tavin {

// How many bytes of [data, data + size) equal `byte`.
std::size_t count_byte(const char* data, std::size_t size, char byte);

// Finds a literal by two of its rarest bytes at once, then checks it whole. With folding, an
// ASCII letter of the literal also matches its other ASCII case and nothing else.
class LiteralFinder {
 public:
  LiteralFinder(std::string_view literal, bool fold_ascii_case);

  // The first place in [data, data + size) where the literal starts, or nullptr.
  const char* find(const char* data, std::size_t size) const;

  std::size_t size() const { return wanted_.size(); }

 private:
  bool matches_at(const char* at) const;

  // Each byte of the text, ORed with its byte of `fold_`, must equal its byte of `wanted_`.
  std::string wanted_;
  std::string fold_;
  bool folded_ = false;
  // The two bytes looked for first (the same offset when the literal is one byte).
  std::size_t first_ = 0;
  std::size_t second_ = 0;
};

}  // namespace tavin
