#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>

#include "commands/filesystem/search_records.hpp"
#include "framework/json_reader.hpp"

namespace tavin {

// Reads SearchOptions from an object with the four keys caseSensitive, regex, extensionFilter
// and folderFilter (all required, matched exactly, others ignored) or from an array of the four
// values in that order. The error is the reason the router shows after "invalid args ...".
std::expected<SearchOptions, std::string> parse_search_options(const nlohmann::json& value);

}  // namespace tavin

template <>
struct tavin::framework::JsonReader<tavin::SearchOptions> {
  static std::expected<tavin::SearchOptions, std::string> read(const nlohmann::json& value) {
    return tavin::parse_search_options(value);
  }
};
