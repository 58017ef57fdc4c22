#include "commands/filesystem/whole_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "commands/filesystem/regular_file.hpp"
#include "commands/filesystem/size_text.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "framework/huge_pages.hpp"

namespace tavin {

namespace {

std::string too_large(std::uint64_t size, std::uint64_t limit) {
  return "the file is too large (" + size_text(size) + "; files up to " + size_text(limit) +
         " are opened)";
}

}  // namespace

std::expected<std::string, std::string> read_whole_file(const std::string& path,
                                                        std::uint64_t limit) {
  auto file = open_regular_file(path);
  if (!file) return std::unexpected(std::move(file.error()));
  const int fd = file->fd.get();
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(file->size, 0));
  if (size > limit) return std::unexpected(too_large(size, limit));
  // The size is only a hint: files under /proc report 0, and a file may grow while it is read.
  // The room never passes the limit and one byte, which tells a file that grew past it.
  const std::size_t most = static_cast<std::size_t>(limit) + 1;
  std::size_t capacity = std::min<std::size_t>(most, 4096);
  if (size > 0) capacity = std::min(most, std::max(capacity, static_cast<std::size_t>(size) + 1));
  std::string data;
  std::size_t length = 0;
  int error = 0;
  bool at_end = false;
  while (!at_end && error == 0) {
    if (length == capacity) {
      if (capacity == most) return std::unexpected(too_large(length, limit));
      capacity = std::min(most, capacity * 2);
    }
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
