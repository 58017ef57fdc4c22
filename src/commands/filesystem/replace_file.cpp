#include "commands/filesystem/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "base/path_names.hpp"
#include "base/unique_fd.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "commands/filesystem/whole_file.hpp"

namespace tavin {
namespace {

struct TempFile {
  int fd = -1;
  std::string path;
};

std::string random_suffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

// A new file beside the target; the umask applies to the mode as for any new file.
std::optional<TempFile> create_temp_beside(const std::string& folder, mode_t mode, int& error) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    TempFile temp;
    temp.path = join_path(folder, ".tavin-write-" + random_suffix() + ".tmp");
    temp.fd = open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (temp.fd >= 0) return temp;
    if (errno != EEXIST) {
      error = errno;
      return std::nullopt;
    }
  }
  error = EEXIST;
  return std::nullopt;
}

int discard(TempFile& temp, int error) {
  if (temp.fd >= 0) close(temp.fd);
  unlink(temp.path.c_str());
  return error;
}

void sync_folder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Where the bytes must land: the final target of a link, so that the link stays a link. Nothing
// for a link that leads nowhere (written in place, which creates its target as before).
std::optional<std::string> replacement_target(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// Makes sure the file has room for `size` bytes before its content is touched, so a full disk
// fails the write with the old content whole. Where the file system cannot reserve, the part
// beyond the old end is filled with zeros instead. On failure the file keeps its old length.
int reserve_space(int fd, off_t old_size, std::size_t size) {
  const auto wanted = static_cast<off_t>(size);
  if (wanted == 0) return 0;
  int error = 0;
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, wanted) == 0) return 0;
  error = errno;
  if (error == EOPNOTSUPP || error == ENOSYS) {
    static constexpr char kZeros[65536] = {};
    error = 0;
    for (off_t at = old_size; at < wanted && error == 0;) {
      const auto piece = static_cast<std::size_t>(std::min<off_t>(wanted - at, sizeof kZeros));
      const ssize_t written = pwrite(fd, kZeros, piece, at);
      if (written > 0) {
        at += written;
      } else if (written == 0 || errno != EINTR) {
        error = written == 0 ? ENOSPC : errno;
      }
    }
    if (error == 0) return 0;
  }
  // Gives back what was reserved past the old end.
  [[maybe_unused]] const int restored = ftruncate(fd, old_size);
  return error;
}

// Whether this user may change the file itself: a rename beside it would go around a file made
// read-only in a folder that can be written.
int check_target_writable(const std::string& target) {
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0) return 0;
  return errno == ENOENT ? 0 : errno;
}

}  // namespace

int write_file_in_place(const std::string& path, std::string_view bytes) {
  if (path_has_nul(path)) return EINVAL;
  // Not cut to zero on opening: the old content stays until the new one is sure to fit. Never
  // blocking, so a named pipe without a reader fails instead of holding the command up.
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
  if (fd.get() < 0) return errno;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return write_all(fd.get(), bytes.data(), bytes.size());
  if (const int error = reserve_space(fd.get(), st.st_size, bytes.size())) return error;
  if (lseek(fd.get(), 0, SEEK_SET) != 0) return errno;
  if (const int error = write_all(fd.get(), bytes.data(), bytes.size())) return error;
  if (ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) return errno;
  return close(fd.release()) == 0 ? 0 : errno;
}

int replace_file_contents(const std::string& path, std::string_view bytes) {
  if (path_has_nul(path)) return EINVAL;
  const std::optional<std::string> target = replacement_target(path);
  if (!target) return write_file_in_place(path, bytes);

  struct stat st {};
  const bool exists = stat(target->c_str(), &st) == 0;
  // Replacing would cut the other hard links off, and only plain files can be renamed over.
  if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return write_file_in_place(path, bytes);
  if (exists) {
    if (const int error = check_target_writable(*target)) return error;
  }

  const std::string folder = parent_path(*target);
  int error = 0;
  std::optional<TempFile> temp = create_temp_beside(folder, exists ? 0600 : 0666, error);
  if (!temp) {
    // No room is no reason to cut the file down in place; anything else (a folder we may not
    // write, a missing folder) is left to the plain write, which reports it.
    if (error == ENOSPC || error == EDQUOT) return error;
    return write_file_in_place(path, bytes);
  }
  if (exists) {
    if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
        fchown(temp->fd, st.st_uid, st.st_gid) != 0) {
      // The replacement would change the file's owner: keep the file and write it in place.
      discard(*temp, 0);
      return write_file_in_place(path, bytes);
    }
    if (fchmod(temp->fd, st.st_mode & 07777) != 0) return discard(*temp, errno);
  }
  if (const int write_error = write_all(temp->fd, bytes.data(), bytes.size())) {
    return discard(*temp, write_error);
  }
  if (fsync(temp->fd) != 0) return discard(*temp, errno);
  const int fd = temp->fd;
  temp->fd = -1;
  if (close(fd) != 0) return discard(*temp, errno);
  if (rename(temp->path.c_str(), target->c_str()) != 0) return discard(*temp, errno);
  sync_folder(folder);
  return 0;
}

}  // namespace tavin
