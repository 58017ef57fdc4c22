#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The records of a search, below every file that makes or passes them on.
namespace tavin {

struct SearchOptions {
  // False makes the whole pattern case-insensitive.
  bool case_sensitive = false;
  // True takes the query as a regular expression, false as literal text.
  bool regex = false;
  // Extensions without the dot, compared lower-cased; empty means no filter.
  std::vector<std::string> extension_filter;
  // A folder path that files must lie below; empty means no filter.
  std::string folder_filter;
};

// The most a search reply holds, as JSON text: the page keeps every match it is sent.
inline constexpr std::size_t kSearchReplyBytes = std::size_t(16) << 20;

struct SearchMatch {
  // The first line is 1.
  uint32_t line_number = 0;
  // The whole line without its line end; of a very long line, a window around the match.
  std::string line_content;
  // Byte offsets in line_content; equal for an empty match.
  uint32_t match_start = 0;
  uint32_t match_end = 0;

  bool operator==(const SearchMatch&) const = default;
};

struct FileSearchResult {
  std::string file_path;
  std::string file_name;
  // Empty when only the name matched or the content could not be read as UTF-8.
  std::vector<SearchMatch> matches;
  // The reply reached its size bound at this file: its matches, and the walk, stop short.
  // Written (as "truncated": true) only when set.
  bool truncated = false;

  bool operator==(const FileSearchResult&) const = default;
};

}  // namespace tavin
