/*
 * Opens a path for reading and accepts it only when fstat on the opened descriptor reports a
 * regular file, so the check and the later reads see the same object. Both entry points funnel
 * into regular_file_of, which turns each failure into message text.
 */
#include "commands/filesystem/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "base/path_names.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {
namespace {

std::string not_regular_reason(mode_t mode) {
  if (S_ISDIR(mode)) return error_text(EISDIR);
  if (S_ISFIFO(mode)) return "not a regular file (a named pipe)";
  if (S_ISSOCK(mode)) return "not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
  return "not a regular file";
}

// O_NONBLOCK keeps the open of a named pipe without a writer from waiting. O_NOCTTY keeps a
// terminal from becoming the controlling one.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

std::expected<RegularFile, std::string> regular_file_of(UniqueFd fd) {
  if (fd.get() < 0) return std::unexpected(error_text(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(error_text(errno));
  if (!S_ISREG(st.st_mode)) return std::unexpected(not_regular_reason(st.st_mode));
  return RegularFile{std::move(fd), st.st_size};
}

}  // namespace

std::expected<RegularFile, std::string> open_regular_file(const std::string& path) {
  if (path_has_nul(path)) return std::unexpected(error_text(EINVAL));
  return regular_file_of(UniqueFd(::open(path.c_str(), kOpenFlags)));
}

std::expected<RegularFile, std::string> open_regular_file_in(int folder_fd, const char* name,
                                                             const std::string& path) {
  // The whole path must stay openable, as it is when opened by the path.
  if (folder_fd < 0 || path.size() >= PATH_MAX) return open_regular_file(path);
  // name is resolved against folder_fd, so the result matches opening path only when name is that
  // path's last component.
  return regular_file_of(UniqueFd(::openat(folder_fd, name, kOpenFlags)));
}

}  // namespace tavin
