#pragma once

#include <re2/re2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/filesystem/literal_prefilter.hpp"
#include "commands/filesystem/search_records.hpp"

namespace tavin {

inline constexpr size_t kMatchesPerFile = 100;
// The line on which a file reaches kMatchesPerFile still reports all its matches, but never so
// many that one long line ("." on a minified file) fills the memory.
inline constexpr size_t kMatchesPerFileBound = 1000;
// Lines up to this length are reported whole. Of a longer line, each match keeps only a window:
// kContextBytes on either side of the match, and at most kMatchBytesKept of the match itself.
inline constexpr size_t kWholeLineBytes = 1024;
inline constexpr size_t kContextBytes = 200;
inline constexpr size_t kMatchBytesKept = 600;
// Once a file's matches keep this much line text, each further match keeps only a short window
// (kShortContextBytes on either side): a thousand matches on lines of a kilobyte would otherwise
// repeat the same lines into a megabyte of reply for one file.
inline constexpr size_t kLineTextPerFile = size_t(64) << 10;
inline constexpr size_t kShortContextBytes = 40;
// A file with a longer line is found by its name only: its line would have to be held whole.
inline constexpr size_t kLongestLineSearched = size_t(16) << 20;

// Whether a match inside a line is always also a match in the text around the line, so a
// search of a whole block of lines can skip the lines before its first match. True for
// patterns without anchors or word boundaries.
bool block_search_is_sound(const std::string& pattern, bool regex);

// Every match of `re` in one line, leftmost first and without overlaps, until `out` holds
// kMatchesPerFileBound; an empty match right where the previous match ended is not reported.
// Offsets are bytes of the line content kept (the whole line, or the window of a long one, or
// the short window once the file's matches hold kLineTextPerFile of text). `kept` is the line
// text the file's matches in `out` hold, and grows by what this line's add.
void match_line(const RE2& re, std::string_view line, uint32_t line_number,
                std::vector<SearchMatch>& out, size_t& kept);

// Reads files in blocks of whole lines and matches their lines. One per thread, with its own
// copy of the pattern, since threads sharing one engine wait on each other for its cache; the
// buffers belong to the thread and are kept from one search to the next.
class FileLineSearcher {
 public:
  // With a prefilter, only lines holding its literal are matched.
  FileLineSearcher(const RE2& re, bool block_search, const LiteralPrefilter* prefilter = nullptr);

  // The matches of the file's lines; none when it cannot be read, is not valid UTF-8 throughout
  // or holds a line longer than kLongestLineSearched. Lines end at a line feed (a carriage return
  // before it dropped); matching stops after the line on which the file reached kMatchesPerFile,
  // though the rest is still checked. With `folder_fd`, the file is opened as `name` in that folder
  // (see open_regular_file_in).
  std::vector<SearchMatch> search(const std::string& path, int folder_fd = -1,
                                  const char* name = nullptr);

  // This searcher's copy of the pattern.
  const RE2& pattern() const { return *re_; }

 private:
  const RE2 own_;
  const RE2* re_;
  const bool block_search_;
  const LiteralPrefilter* prefilter_;
};

}  // namespace tavin
