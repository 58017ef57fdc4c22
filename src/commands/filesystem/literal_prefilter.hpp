#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavin {

// A literal that every match of a query contains, found with a fast byte scan so that the
// pattern engine only sees lines that may match. Case-sensitive queries look for the literal
// itself; case-insensitive ones for one of its bytes in either case, chosen among those whose
// only case partner is ASCII (not "k" or "s", which also match the Kelvin sign and the long s),
// so that skipping a line without it never loses a match the engine would find.
class LiteralPrefilter {
 public:
  static std::optional<LiteralPrefilter> for_query(std::string_view query, bool regex,
                                                   bool case_sensitive);

  // The first place in the text that may belong to a match, or nullptr when none can.
  const char* next_candidate(const char* data, std::size_t size) const;

 private:
  std::string needle_;  // searched as it is when not folded
  bool folded_ = false;
  char lower_ = 0;
  char upper_ = 0;
};

// The runs of literal text that every match of a pattern contains, in pattern order. Nothing
// when the pattern has a top-level alternative, changes its own flags, or quotes with \Q.
// Conservative: a run is cut wherever the syntax is not plainly literal.
std::optional<std::vector<std::string>> required_literals(std::string_view pattern);

}  // namespace tavin
