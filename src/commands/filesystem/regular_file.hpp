#pragma once

#include <sys/types.h>

#include <expected>
#include <string>

#include "base/unique_fd.hpp"

namespace tavin {

// Opens a file for reading only when what it names (links followed) is a plain file. The open
// never blocks, so a named pipe cannot hold the command up, and a device or pipe, whose content
// never ends, is refused. The error is the reason as shown after a command's prefix ("Is a
// directory", "not a regular file (a device)", or the system's text).
struct RegularFile {
  UniqueFd fd;
  // The size when it was opened: only a hint, since a file may change while it is read.
  off_t size = 0;
};
std::expected<RegularFile, std::string> open_regular_file(const std::string& path);

// The same file opened by its name in a folder already open, which spares the walk along the
// whole path; by the path when there is no folder (-1) or the path is too long to be opened.
std::expected<RegularFile, std::string> open_regular_file_in(int folder_fd, const char* name,
                                                             const std::string& path);

}  // namespace tavin
