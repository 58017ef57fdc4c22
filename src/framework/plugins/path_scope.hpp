#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavin::framework::plugins {

// A path pattern of the file plugin's scopes: "**" matches any run of characters, "/" included;
// "*" any run within one component; "?" one character other than "/"; the rest matches itself.
bool path_pattern_match(std::string_view pattern, std::string_view path);

// Whether `path` (absolute; compared in its lexically normal form, so ".." cannot climb out of
// an allowed folder) matches one allowed pattern and no denied one.
bool path_in_scope(const std::string& path, const std::vector<std::string>& allowed,
                   const std::vector<std::string>& denied);

}  // namespace tavin::framework::plugins
