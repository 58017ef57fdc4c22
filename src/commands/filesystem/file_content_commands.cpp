/*
 * Command handlers that read a file as text, check its encoding, read it as a data URL, or write
 * text to it, each turning a failure into a command error. The three reads run inside
 * read_or_fail, so running out of memory while reading or decoding becomes a "Failed to read file"
 * error instead of an exception leaving the command.
 */
#include "commands/filesystem/file_content_commands.hpp"

#include <cstdint>
#include <new>

#include "base/unicode_text.hpp"
#include "commands/filesystem/data_url.hpp"
#include "commands/filesystem/replace_file.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "commands/filesystem/text_decoding.hpp"
#include "commands/filesystem/whole_file.hpp"

namespace tavin {

namespace {

// A read that the memory cannot hold says so after the command's own words.
template <class Read>
auto read_or_fail(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return command_error("Failed to read file: out of memory");
  }
}

}  // namespace

CommandResult<std::string> read_file_content(const std::string& path) {
  return read_or_fail([&]() -> CommandResult<std::string> {
    auto bytes = read_whole_file(path, kTextFileLimit);
    if (!bytes) return command_error("Failed to read file: " + bytes.error());
    return decode_file_text(std::move(*bytes));
  });
}

CommandResult<bool> file_is_utf8(const std::string& path) {
  return read_or_fail([&]() -> CommandResult<bool> {
    const auto bytes = read_whole_file(path, kTextFileLimit);
    if (!bytes) return command_error("Failed to read file: " + bytes.error());
    return is_valid_utf8(*bytes);
  });
}

CommandResult<std::string> read_file_base64(const std::string& path,
                                            std::optional<double> max_bytes) {
  std::uint64_t limit = kDataUrlFileLimit;
  // A limit given lowers the read's own; one below a byte (or negative) takes none.
  if (max_bytes && *max_bytes < static_cast<double>(limit)) {
    limit = *max_bytes >= 1 ? static_cast<std::uint64_t>(*max_bytes) : 0;
  }
  return read_or_fail([&]() -> CommandResult<std::string> {
    auto bytes = read_whole_file(path, limit);
    if (!bytes) return command_error("Failed to read file: " + bytes.error());
    return make_data_url(path, *bytes);
  });
}

CommandResult<void> write_file_content(const std::string& path, const std::string& content) {
  // replace_file_contents returns a nonzero error code on failure, and error_text turns that code
  // into the words of the message.
  if (const int error = replace_file_contents(path, content)) {
    return command_error("Failed to write file: " + error_text(error));
  }
  return {};
}

}  // namespace tavin
