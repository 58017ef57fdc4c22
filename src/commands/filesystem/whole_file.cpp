#include "commands/filesystem/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "commands/filesystem/system_paths.hpp"

namespace tavin {

std::expected<std::string, int> read_whole_file(const std::string& path) {
  if (path_has_nul(path)) return std::unexpected(EINVAL);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(errno);
  struct stat st {};
  // The size is only a hint: files under /proc report 0, and a file may grow while it is read.
  std::size_t capacity = 4096;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    capacity = std::max(capacity, static_cast<std::size_t>(st.st_size) + 1);
  }
  std::string data;
  std::size_t length = 0;
  int error = 0;
  bool at_end = false;
  while (!at_end && error == 0) {
    if (length == capacity) capacity *= 2;
    // Read straight into the string's own storage, so the bytes are never filled twice.
    data.resize_and_overwrite(capacity, [&](char* buffer, std::size_t size) {
      while (length < size) {
        const ssize_t got = read(fd, buffer + length, size - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          error = errno;
          break;
        }
        if (got == 0) {
          at_end = true;
          break;
        }
        length += static_cast<std::size_t>(got);
      }
      return length;
    });
  }
  close(fd);
  if (error != 0) return std::unexpected(error);
  return data;
}

int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace tavin
