#pragma once

#include <optional>
#include <string>

#include "framework/command_result.hpp"

namespace tavin {

// The file as text (UTF-16 after a byte-order mark, else UTF-8 with bad bytes replaced).
CommandResult<std::string> read_file_content(const std::string& path);

// Whether the file's bytes are UTF-8 as they stand: only then is the text read the file's own
// bytes, where otherwise each bad sequence reads as U+FFFD (as does a U+FFFD written in the file).
CommandResult<bool> file_is_utf8(const std::string& path);

// The file as a data URL with the MIME type of its extension. A caller that takes only files up to
// `max_bytes` has a larger one refused by its size before it is read (below kDataUrlFileLimit,
// which holds for every read).
CommandResult<std::string> read_file_base64(const std::string& path,
                                            std::optional<double> max_bytes = std::nullopt);

// Stores the text's UTF-8 bytes exactly; the old content stays whole if the write fails.
CommandResult<void> write_file_content(const std::string& path, const std::string& content);

}  // namespace tavin
