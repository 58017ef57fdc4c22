#pragma once

#include <string>
#include <string_view>

namespace tavin {

// Stores the bytes as the file's whole content without ever leaving it shortened: they go to a
// temporary file in the same folder, which is flushed and renamed over the file (a link's target
// is replaced, the link stays; permission bits and owner are kept). Where that cannot be done (a
// folder we may not write, a file with several hard links, something that is not a plain file)
// the file is written in place instead. Returns 0 or the errno value of the failure.
int replace_file_contents(const std::string& path, std::string_view bytes);

// The plain way: open (creating or cutting to zero) and write every byte.
int write_file_in_place(const std::string& path, std::string_view bytes);

}  // namespace tavin
