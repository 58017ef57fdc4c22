#include "commands/filesystem/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "commands/filesystem/system_paths.hpp"

namespace tavin {

std::expected<std::string, int> read_whole_file(const std::string& path) {
  if (path_has_nul(path)) return std::unexpected(EINVAL);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(errno);
  struct stat st {};
  std::string data;
  // The size is only a hint: files under /proc report 0, and a file may grow while it is read.
  std::size_t capacity = 0;
  if (fstat(fd, &st) == 0 && st.st_size > 0) capacity = static_cast<std::size_t>(st.st_size) + 1;
  if (capacity < 4096) capacity = 4096;
  data.resize(capacity);
  std::size_t length = 0;
  for (;;) {
    if (length == data.size()) data.resize(data.size() * 2);
    const ssize_t got = read(fd, data.data() + length, data.size() - length);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      return std::unexpected(error);
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  close(fd);
  data.resize(length);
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
