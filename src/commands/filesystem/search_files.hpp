#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "commands/filesystem/search_records.hpp"
#include "framework/command_result.hpp"

namespace tavin {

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
