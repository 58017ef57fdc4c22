#include "commands/filesystem/remove_tree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "commands/filesystem/system_paths.hpp"

namespace tavin {
namespace {

bool is_dot_entry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Empties the folder open as fd (taken over and closed). Every step is relative to an open
// folder and never follows a link, so a folder swapped for a link meanwhile is not entered.
int empty_folder(int fd) {
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    const int error = errno;
    close(fd);
    return error;
  }
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    if (is_dot_entry(entry->d_name)) continue;
    bool is_folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        is_folder = S_ISDIR(st.st_mode);
      }
    }
    if (is_folder) {
      const int child =
          openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child < 0) {
        if (errno == ENOENT) continue;  // gone meanwhile: nothing left to remove
        error = errno;
        break;
      }
      if ((error = empty_folder(child)) != 0) break;
      if (unlinkat(dirfd(dir), entry->d_name, AT_REMOVEDIR) != 0 && errno != ENOENT) {
        error = errno;
        break;
      }
    } else if (unlinkat(dirfd(dir), entry->d_name, 0) != 0 && errno != ENOENT) {
      error = errno;
      break;
    }
  }
  closedir(dir);
  return error;
}

}  // namespace

int remove_tree(const std::string& path) {
  struct stat st {};
  if (const int error = lstat_path(path, st)) return error;
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0 ? 0 : errno;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  if (const int error = empty_folder(fd)) return error;
  return rmdir(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace tavin
