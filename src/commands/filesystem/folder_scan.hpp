#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/command_result.hpp"

namespace tavin {

struct ExtensionCount {
  // Lower-cased, without the dot; "" for files without an extension (or ending in ".").
  std::string extension;
  uint32_t count = 0;
};

struct FolderFileTypes {
  // Largest count first.
  std::vector<ExtensionCount> extensions;
};

// Counts the files below `path` by lower-cased extension; excluded extensions are left out.
// "Directory does not exist" when `path` cannot be read or is not a folder.
CommandResult<FolderFileTypes> scan_folder_file_types(const std::string& path);

// Stable sort by count, larger counts first.
void sort_extension_counts(std::vector<ExtensionCount>& counts);

// The lower-cased extension of a file name, "" when it has none.
std::string lowercase_extension(std::string_view name);

void to_json(nlohmann::ordered_json& out, const ExtensionCount& count);
void to_json(nlohmann::ordered_json& out, const FolderFileTypes& types);
nlohmann::ordered_json serialize_extension_count(const ExtensionCount& count);
nlohmann::ordered_json folder_file_types_reply(const FolderFileTypes& types);

}  // namespace tavin
