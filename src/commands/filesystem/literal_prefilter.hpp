#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/filesystem/byte_search.hpp"

namespace tavin {

// A literal that every match of a query contains, found with a fast byte scan so that the
// pattern engine only sees lines that may match. Case-sensitive queries look for the longest
// such literal; case-insensitive ones for the longest piece of it made only of ASCII bytes other
// than "k" and "s" (which also match the Kelvin sign and the long s), each letter in either of
// its two cases, so that skipping a line without it never loses a match the engine would find.
class LiteralPrefilter {
 public:
  static std::optional<LiteralPrefilter> for_query(std::string_view query, bool regex,
                                                   bool case_sensitive);

  // The first place in the text that may belong to a match, or nullptr when none can.
  const char* next_candidate(const char* data, std::size_t size) const;

 private:
  explicit LiteralPrefilter(LiteralFinder finder) : finder_(std::move(finder)) {}

  LiteralFinder finder_;
};

// The runs of literal text that every match of a pattern contains, in pattern order. Nothing
// when the pattern has a top-level alternative, changes its own flags, or quotes with \Q.
// Conservative: a run is cut wherever the syntax is not plainly literal.
std::optional<std::vector<std::string>> required_literals(std::string_view pattern);

}  // namespace tavin
