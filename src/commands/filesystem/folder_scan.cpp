/*
 * Counts the files under a folder by lower-cased extension, using the visible-entry walk, so
 * hidden and invalid names are skipped. It then orders the counts largest first and writes them as
 * JSON. The two sorts must run in this order: the name sort comes first, and the stable count sort
 * keeps that order among equal counts.
 */
#include "commands/filesystem/folder_scan.hpp"

#include <algorithm>
#include <unordered_map>

#include "base/name_rules.hpp"
#include "base/unicode_text.hpp"
#include "commands/filesystem/folder_walk.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {

std::string lowercase_extension(std::string_view name) {
  return unicode_lowercase(name_extension(name).value_or(std::string_view()));
}

void sort_extension_counts(std::vector<ExtensionCount>& counts) {
  std::stable_sort(
      counts.begin(), counts.end(),
      [](const ExtensionCount& a, const ExtensionCount& b) { return a.count > b.count; });
}

CommandResult<FolderFileTypes> scan_folder_file_types(const std::string& path) {
  if (!is_directory_path(path)) return command_error("Directory does not exist");

  std::unordered_map<std::string, uint32_t> counts;
  walk_visible_entries(path, [&](const VisibleEntry& entry) {
    if (!entry.is_file) return true;
    std::string extension = lowercase_extension(entry.name);
    // Files without an extension count under "" unless is_excluded_extension rejects it. For
    // example, a.TXT and b.txt both add to "txt".
    if (!is_excluded_extension(extension)) ++counts[std::move(extension)];
    return true;
  });

  FolderFileTypes types;
  types.extensions.reserve(counts.size());
  for (auto& [extension, count] : counts) types.extensions.push_back({extension, count});
  // Ties come in no defined order; by name keeps them the same from one call to the next.
  std::sort(
      types.extensions.begin(), types.extensions.end(),
      [](const ExtensionCount& a, const ExtensionCount& b) { return a.extension < b.extension; });
  // For counts {b:2, a:2, c:5}, the name sort gives a, b, c, and the stable sort then gives c, a,
  // b.
  sort_extension_counts(types.extensions);
  return types;
}

void to_json(nlohmann::ordered_json& out, const ExtensionCount& count) {
  out = nlohmann::ordered_json::object();
  out["extension"] = count.extension;
  out["count"] = count.count;
}

void to_json(nlohmann::ordered_json& out, const FolderFileTypes& types) {
  out = nlohmann::ordered_json::object();
  out["extensions"] = nlohmann::ordered_json::array();
  for (const auto& count : types.extensions) out["extensions"].push_back(count);
}

nlohmann::ordered_json serialize_extension_count(const ExtensionCount& count) { return count; }

nlohmann::ordered_json folder_file_types_reply(const FolderFileTypes& types) { return types; }

}  // namespace tavin
