#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/command_result.hpp"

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

// Files below `path` whose name or lines match `query`, in walk order: at most 500 files, and
// reading of a file stops after the line on which it reached 100 matches. The reply stays within
// kSearchReplyBytes; the file at which it was cut carries `truncated`.
CommandResult<std::vector<FileSearchResult>> search_files(const std::string& path,
                                                          const std::string& query,
                                                          const SearchOptions& options);

std::string invalid_regex_message(std::string_view engine_text);
std::string regex_error_message(std::string_view engine_text);

void to_json(nlohmann::ordered_json& out, const SearchMatch& match);
void to_json(nlohmann::ordered_json& out, const FileSearchResult& result);
nlohmann::ordered_json serialize_search_match(const SearchMatch& match);
nlohmann::ordered_json serialize_file_search_result(const FileSearchResult& result);
nlohmann::ordered_json serialize_search_results(const std::vector<FileSearchResult>& results);

}  // namespace tavin
