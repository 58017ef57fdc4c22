/*
 * Matches absolute paths against the glob-like patterns of the file scopes after normalizing them,
 * with denials checked before allowances.
 */
#include "framework/plugins/path_scope.hpp"

#include <filesystem>

namespace tavin::framework::plugins {

bool path_pattern_match(std::string_view pattern, std::string_view path) {
  if (pattern.empty()) return path.empty();
  if (pattern.starts_with("**")) {
    std::string_view rest = pattern.substr(2);
    for (std::size_t i = 0; i <= path.size(); ++i) {
      if (path_pattern_match(rest, path.substr(i))) return true;
    }
    return false;
  }
  if (pattern[0] == '*') {
    std::string_view rest = pattern.substr(1);
    for (std::size_t i = 0; i <= path.size(); ++i) {
      if (path_pattern_match(rest, path.substr(i))) return true;
      if (i < path.size() && path[i] == '/') break;
    }
    return false;
  }
  if (path.empty()) return false;
  if (pattern[0] == '?' ? path[0] != '/' : pattern[0] == path[0]) {
    return path_pattern_match(pattern.substr(1), path.substr(1));
  }
  return false;
}

bool path_in_scope(const std::string& path, const std::vector<std::string>& allowed,
                   const std::vector<std::string>& denied) {
  std::filesystem::path p(path);
  if (!p.is_absolute()) return false;
  std::string normal = p.lexically_normal().string();
  // Drops a trailing slash except on the root, so "/data/../etc/" is compared as "/etc".
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  for (const auto& pattern : denied) {
    if (path_pattern_match(pattern, normal)) return false;
  }
  for (const auto& pattern : allowed) {
    if (path_pattern_match(pattern, normal)) return true;
  }
  return false;
}

}  // namespace tavin::framework::plugins
