#include "commands/filesystem/whole_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "commands/filesystem/regular_file.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "framework/huge_pages.hpp"

namespace tavin {

std::expected<std::string, std::string> read_whole_file(const std::string& path) {
  auto file = open_regular_file(path);
  if (!file) return std::unexpected(std::move(file.error()));
  const int fd = file->fd.get();
  // The size is only a hint: files under /proc report 0, and a file may grow while it is read.
  std::size_t capacity = 4096;
  if (file->size > 0) capacity = std::max(capacity, static_cast<std::size_t>(file->size) + 1);
  std::string data;
  std::size_t length = 0;
  int error = 0;
  bool at_end = false;
  while (!at_end && error == 0) {
    if (length == capacity) capacity *= 2;
    // Read straight into the string's own storage, so the bytes are never filled twice.
    data.resize_and_overwrite(capacity, [&](char* buffer, std::size_t size) {
      const framework::HugePagesWhileWriting huge(buffer + length, size - length);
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
  if (error != 0) return std::unexpected(error_text(error));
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
