/*
 * Turns archive entry names into path parts and creates the folders an entry needs below an
 * extraction root. zip_entry_parts and tar_entry_parts clean a stored name into parts.
 * ExtractionRoot::open resolves the root once with realpath. prepare_parent or prepare_folder then
 * walks the parts from that root, making missing folders and checking each existing link with
 * resolves_inside. clear_place removes a file or link in the entry's own place before it is
 * written.
 */
#include "commands/filesystem/extract_paths.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavin {
namespace {

// Splits at every slash and keeps the empty parts: "a//b/" gives "a", "", "b", "". An empty name
// gives one empty part.
std::vector<std::string_view> split_slashes(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string errno_text() { return std::strerror(errno); }

std::string canonical(const std::string& path) {
  // realpath with a null buffer allocates its result, which the unique_ptr frees. An empty string
  // means failure, and errno still holds realpath's reason for open to report.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

std::expected<std::vector<std::string>, std::string> zip_entry_parts(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) {
    return std::unexpected("entry name holds a NUL character");
  }
  if (name.empty()) return std::unexpected("entry has an empty name");
  if (name.front() == '/') return std::unexpected("absolute entry name: " + std::string(name));
  std::vector<std::string> parts;
  for (std::string_view part : split_slashes(name)) {
    if (part.empty() || part == ".") continue;
    // ".." removes the last part kept so far, so "a/../b" gives "b". "../b" is refused because
    // there is nothing to remove.
    if (part == "..") {
      if (parts.empty())
        return std::unexpected("entry name leaves the folder: " + std::string(name));
      parts.pop_back();
      continue;
    }
    parts.emplace_back(part);
  }
  return parts;
}

std::optional<std::vector<std::string>> tar_entry_parts(std::string_view name) {
  std::vector<std::string> parts;
  for (std::string_view part : split_slashes(name)) {
    if (part.empty() || part == ".") continue;
    // Unlike a zip name, any ".." skips the whole entry rather than being resolved. A leading
    // slash only yields empty parts, which are dropped.
    if (part == "..") return std::nullopt;
    parts.emplace_back(part);
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::expected<ExtractionRoot, std::string> ExtractionRoot::open(const std::string& root) {
  std::string resolved = canonical(root);
  if (resolved.empty()) return std::unexpected(root + ": " + errno_text());
  return ExtractionRoot(std::move(resolved));
}

bool ExtractionRoot::resolves_inside(const std::string& full_path) const {
  const std::string resolved = canonical(full_path);
  if (resolved.empty()) return false;
  // Past the prefix test, a slash must follow the root, so with root "/tmp/x" the path "/tmp/xy"
  // is not inside. A root of "/" holds every path.
  if (resolved == root_) return true;
  return resolved.size() > root_.size() && resolved.starts_with(root_) &&
         (root_ == "/" || resolved[root_.size()] == '/');
}

std::expected<std::string, std::string> ExtractionRoot::walk(const std::vector<std::string>& parts,
                                                             std::size_t count,
                                                             std::string_view entry_name) const {
  // Only the first `count` parts are made sure to be folders; any later part is only appended to
  // the path.
  std::string path = root_;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    path += '/';
    path += parts[i];
    if (i >= count) continue;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      // A missing part is created as a folder. Any other lstat failure, or a failing mkdir, ends
      // the walk with the system's reason.
      if (errno != ENOENT || ::mkdir(path.c_str(), 0777) != 0) {
        return std::unexpected(std::string(entry_name) + ": " + errno_text());
      }
      continue;
    }
    if (S_ISDIR(st.st_mode)) continue;
    // A link passes only when it resolves inside the root and its target is a folder. Anything
    // else in the way is reported as ENOTDIR.
    if (S_ISLNK(st.st_mode)) {
      if (!resolves_inside(path)) {
        return std::unexpected("entry " + std::string(entry_name) +
                               " would be written through a link that leads outside the folder");
      }
      struct stat target {};
      if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) continue;
    }
    return std::unexpected(std::string(entry_name) + ": " + std::strerror(ENOTDIR));
  }
  return path;
}

std::expected<std::string, std::string> ExtractionRoot::prepare_parent(
    const std::vector<std::string>& parts, std::string_view entry_name) const {
  // With no parts, the walk makes nothing and returns the root itself.
  return walk(parts, parts.empty() ? 0 : parts.size() - 1, entry_name);
}

std::expected<std::string, std::string> ExtractionRoot::prepare_folder(
    const std::vector<std::string>& parts, std::string_view entry_name) const {
  return walk(parts, parts.size(), entry_name);
}

std::expected<void, std::string> ExtractionRoot::clear_place(const std::string& full_path,
                                                             std::string_view entry_name) {
  struct stat st {};
  // lstat rather than stat, so that a link itself is removed and the place it leads to is left as
  // it is.
  if (::lstat(full_path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return std::unexpected(std::string(entry_name) + ": " + errno_text());
  }
  if (S_ISDIR(st.st_mode)) return {};
  if (::unlink(full_path.c_str()) != 0) {
    return std::unexpected(std::string(entry_name) + ": " + errno_text());
  }
  return {};
}

}  // namespace tavin
