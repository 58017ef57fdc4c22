#include "commands/filesystem/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "commands/filesystem/path_names.hpp"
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

}  // namespace

int write_file_in_place(const std::string& path, std::string_view bytes) {
  if (path_has_nul(path)) return EINVAL;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  const int error = write_all(fd, bytes.data(), bytes.size());
  if (close(fd) != 0 && error == 0) return errno;
  return error;
}

int replace_file_contents(const std::string& path, std::string_view bytes) {
  if (path_has_nul(path)) return EINVAL;
  const std::optional<std::string> target = replacement_target(path);
  if (!target) return write_file_in_place(path, bytes);

  struct stat st {};
  const bool exists = stat(target->c_str(), &st) == 0;
  // Replacing would cut the other hard links off, and only plain files can be renamed over.
  if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return write_file_in_place(path, bytes);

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
