/*
 * Reads the four required fields through framework::read_record under the record name
 * "SearchOptions", in key order, and moves them into a SearchOptions; any read error is passed on
 * unchanged.
 */
#include "commands/filesystem/search_options.hpp"

#include <utility>
#include <vector>

namespace tavin {

std::expected<SearchOptions, std::string> parse_search_options(const nlohmann::json& value) {
  auto fields = framework::read_record<bool, bool, std::vector<std::string>, std::string>(
      value, "SearchOptions", {"caseSensitive", "regex", "extensionFilter", "folderFilter"});
  if (!fields) return std::unexpected(std::move(fields.error()));
  auto& [case_sensitive, regex, extension_filter, folder_filter] = *fields;
  return SearchOptions{case_sensitive, regex, std::move(extension_filter),
                       std::move(folder_filter)};
}

}  // namespace tavin
