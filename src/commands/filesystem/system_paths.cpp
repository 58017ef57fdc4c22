/*
 * Wraps stat and lstat so callers get an errno value as the result, refusing paths that hold a NUL
 * byte, and builds the existence, folder and error-text checks on stat_path.
 */
#include "commands/filesystem/system_paths.hpp"

#include <cerrno>
#include <system_error>

#include "base/path_names.hpp"

namespace tavin {

int stat_path(const std::string& path, struct stat& st) {
  if (path_has_nul(path)) return EINVAL;
  // errno is read right after the failed call, before anything else can change it.
  return stat(path.c_str(), &st) == 0 ? 0 : errno;
}

int lstat_path(const std::string& path, struct stat& st) {
  if (path_has_nul(path)) return EINVAL;
  return lstat(path.c_str(), &st) == 0 ? 0 : errno;
}

bool path_exists(const std::string& path) {
  struct stat st {};
  return stat_path(path, st) == 0;
}

bool is_directory_path(const std::string& path) {
  struct stat st {};
  return stat_path(path, st) == 0 && S_ISDIR(st.st_mode);
}

// Uses the system error category, whose messages are the standard texts for errno values.
std::string error_text(int error) { return std::system_category().message(error); }

}  // namespace tavin
