/*
 * Text-only operations on slash-separated paths that never touch the disk or follow links. Each
 * function scans for '/' from an index, so repeated slashes appear as empty parts, which each
 * function skips or collapses in its own way.
 */
#include "base/path_names.hpp"

#include <algorithm>
#include <vector>

namespace tavin {

bool path_has_nul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

// Keeps the last non-empty part seen, so "x//y/" gives "y" and "a/./" gives "a". A bare "./" keeps
// "." and so gives none.
std::optional<std::string_view> last_path_component(std::string_view path) {
  std::string_view last;
  bool leading = true;
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t end = std::min(path.find('/', i), path.size());
    const std::string_view part = path.substr(i, end - i);
    // A "." counts only at the very start of a relative path, where it names the current folder.
    if (!part.empty() && (part != "." || (leading && i == 0))) last = part;
    if (!part.empty()) leading = false;
    i = end + 1;
  }
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  return last;
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string out;
  out.reserve(folder.size() + 1 + name.size());
  out.append(folder);
  append_path_name(out, name);
  return out;
}

void append_path_name(std::string& path, std::string_view name) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
}

std::string lexical_path(std::string_view path) {
  const bool absolute = path.starts_with('/');
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    const std::size_t end = std::min(path.find('/', i), path.size());
    const std::string_view part = path.substr(i, end - i);
    if (part == "..") {
      // A ".." cancels only a real name. In "a/../../b" the second ".." finds nothing to cancel
      // and is kept, giving "../b".
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);  // above a relative start: kept; above "/" is "/"
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string out;
  if (absolute) out.push_back('/');
  for (const std::string_view part : parts) {
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(part);
  }
  if (out.empty()) out.push_back('.');
  return out;
}

std::string parent_path(std::string_view path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  // The guard keeps an empty path from wrapping the start index. For "a//b/", end stops at 4, the
  // slash is found at 2, and the loop below trims to "a".
  const std::size_t slash = path.rfind('/', end - (end > 0 ? 1 : 0));
  if (slash == std::string_view::npos) return {};
  std::size_t keep = slash;
  while (keep > 0 && path[keep - 1] == '/') --keep;
  if (keep == 0) return "/";
  return std::string(path.substr(0, keep));
}

}  // namespace tavin
