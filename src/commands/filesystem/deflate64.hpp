#pragma once

#include <expected>
#include <string>

#include "commands/filesystem/byte_streams.hpp"

namespace tavin {

// Decodes one raw Deflate64 stream (deflate with a 64 KiB window, length code 285 carrying 16
// extra bits and the distance codes 30 and 31). Bytes after the final block are left unread.
std::expected<void, std::string> inflate64(ByteSource& input, const ByteSink& output);

}  // namespace tavin
