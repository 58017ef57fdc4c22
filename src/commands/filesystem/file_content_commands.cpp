#include "commands/filesystem/file_content_commands.hpp"

#include "commands/filesystem/data_url.hpp"
#include "commands/filesystem/replace_file.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "commands/filesystem/text_decoding.hpp"
#include "commands/filesystem/whole_file.hpp"

namespace tavin {

CommandResult<std::string> read_file_content(const std::string& path) {
  auto bytes = read_whole_file(path);
  if (!bytes) return command_error("Failed to read file: " + bytes.error());
  return decode_file_text(std::move(*bytes));
}

CommandResult<std::string> read_file_base64(const std::string& path) {
  auto bytes = read_whole_file(path);
  if (!bytes) return command_error("Failed to read file: " + bytes.error());
  return make_data_url(path, *bytes);
}

CommandResult<void> write_file_content(const std::string& path, const std::string& content) {
  if (const int error = replace_file_contents(path, content)) {
    return command_error("Failed to write file: " + error_text(error));
  }
  return {};
}

}  // namespace tavin
