/*
 * Serves the file plugin's commands. Each registered handler wraps its request in a CommandCall,
 * whose run reads the named arguments and replies with a helper's result. Every helper first
 * passes its path through scoped, which admits it only when the call's granted "path" scopes reach
 * it, and only then touches the disk. Failures come back as command errors naming the path.
 */
#include "framework/plugins/fs.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/command_call.hpp"
#include "framework/plugins/granted_scopes.hpp"
#include "framework/plugins/path_scope.hpp"

namespace tavin::framework::plugins {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct MkdirOptions {
  bool recursive = false;
};

}  // namespace
}  // namespace tavin::framework::plugins

template <>
struct tavin::framework::JsonReader<tavin::framework::plugins::MkdirOptions> {
  static std::expected<tavin::framework::plugins::MkdirOptions, std::string> read(
      const nlohmann::json& value) {
    tavin::framework::plugins::MkdirOptions out;
    // A null value, as when the page sends no options, yields the defaults, so recursive stays
    // false.
    if (value.is_null()) return out;
    if (!value.is_object()) return std::unexpected(invalid_type(value, "struct MkdirOptions"));
    // A missing or null key also keeps the default; any other non-boolean fails with the bool
    // reader's error.
    if (auto it = value.find("recursive"); it != value.end() && !it->is_null()) {
      auto recursive = JsonReader<bool>::read(*it);
      if (!recursive) return std::unexpected(recursive.error());
      out.recursive = *recursive;
    }
    return out;
  }
};

namespace tavin::framework::plugins {

namespace {

std::string system_error_text(int error) { return std::strerror(error); }

// The path if the call's scopes reach it.
CommandResult<fs::path> scoped(CommandCall& c, const std::string& path) {
  // With no capability the scopes are empty, and path_in_scope then admits nothing, so every path
  // is forbidden; relative paths are refused there too.
  GrantedScopes scopes = granted_scopes(c.request());
  if (!path_in_scope(path, scopes.allowed("path"), scopes.denied("path"))) {
    return command_error("forbidden path: " + path);
  }
  return fs::path(path);
}

CommandResult<std::string> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return command_error("failed to open file at path: " + path.string() +
                         " with error: " + system_error_text(errno));
  }
  // Reaching the end sets eofbit, not badbit, so only bad() marks a read that failed.
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return command_error("failed to read file at path: " + path.string());
  return data;
}

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Counts continuation bytes from the lead byte's high bits: 110xxxxx gives 1, 1110xxxx gives
    // 2, 11110xxx gives 3. A stray continuation byte or 11111xxx gives 0 and is rejected; 0xE2,
    // for example, gives 2.
    std::size_t extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    // The sequence must end inside the string, so "\xE2\x82" fails.
    if (extra == 0 || i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
    }
    unsigned char c1 = byte(i + 1);
    // Overlong forms, surrogates and values past U+10FFFF.
    if (extra == 1 && c < 0xC2) return false;
    // 0xE0 needs a second byte of at least 0xA0, and 0xED one of at most 0x9F, so U+D800 (ED A0
    // 80) fails.
    if (extra == 2 && ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))) return false;
    // 0xF0 needs a second byte of at least 0x90 and 0xF4 one below 0x90; leads 0xF5 to 0xF7 pass
    // the count but are refused here.
    if (extra == 3 && ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90) || c > 0xF4)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

CommandResult<std::string> read_text_file(CommandCall& c, const std::string& path) {
  auto where = scoped(c, path);
  if (!where) return std::unexpected(where.error());
  auto data = read_bytes(*where);
  if (!data) return data;
  if (!valid_utf8(*data)) return command_error("file at path: " + path + " is not valid UTF-8");
  return data;
}

CommandResult<json> read_file(CommandCall& c, const std::string& path) {
  auto where = scoped(c, path);
  if (!where) return std::unexpected(where.error());
  auto data = read_bytes(*where);
  if (!data) return std::unexpected(data.error());
  json bytes = json::array();
  // Each byte becomes a number from 0 to 255, so a file holding "AB" replies [65, 66].
  for (unsigned char b : *data) bytes.push_back(b);
  return bytes;
}

CommandResult<void> write_text_file(CommandCall& c, const std::string& path,
                                    const std::string& contents) {
  auto where = scoped(c, path);
  if (!where) return std::unexpected(where.error());
  // Truncates an existing file, so the new contents replace the old ones entirely.
  std::ofstream out(*where, std::ios::binary | std::ios::trunc);
  if (!out) {
    return command_error("failed to open file at path: " + path +
                         " with error: " + system_error_text(errno));
  }
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Closing flushes the buffer, so a write that fails at flush time still shows in the state
  // checked next.
  out.close();
  if (!out) return command_error("failed to write file at path: " + path);
  return {};
}

CommandResult<json> read_dir(CommandCall& c, const std::string& path) {
  auto where = scoped(c, path);
  if (!where) return std::unexpected(where.error());
  std::error_code ec;
  fs::directory_iterator it(*where, ec);
  if (ec) {
    return command_error("failed to read directory at path: " + path +
                         " with error: " + ec.message());
  }
  json entries = json::array();
  // An error while stepping ends the loop, and the entries read so far are returned without an
  // error.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code type_error;
    // Type errors are ignored and read as false; is_directory and is_regular_file follow links, so
    // a link to a folder has isDirectory and isSymlink both true.
    bool link = it->is_symlink(type_error);
    json entry = json::object();
    entry["name"] = it->path().filename().string();
    entry["isDirectory"] = it->is_directory(type_error);
    entry["isFile"] = it->is_regular_file(type_error);
    entry["isSymlink"] = link;
    entries.push_back(std::move(entry));
  }
  return entries;
}

CommandResult<bool> exists(CommandCall& c, const std::string& path) {
  auto where = scoped(c, path);
  if (!where) return std::unexpected(where.error());
  std::error_code ec;
  // This form returns false when the status cannot be read, so such a path reports as missing.
  return fs::exists(*where, ec);
}

CommandResult<void> mkdir(CommandCall& c, const std::string& path, const MkdirOptions& options) {
  auto where = scoped(c, path);
  if (!where) return std::unexpected(where.error());
  std::error_code ec;
  if (options.recursive) {
    fs::create_directories(*where, ec);
  } else if (!fs::create_directory(*where, ec) && !ec) {
    ec = std::make_error_code(std::errc::file_exists);
  }
  if (ec) {
    return command_error("failed to create directory at path: " + path +
                         " with error: " + ec.message());
  }
  return {};
}

}  // namespace

Plugin fs_plugin() {
  Plugin plugin;
  plugin.name = "fs";
  // Registers each command under "plugin:fs|" plus its name; the captureless lambdas below convert
  // to the function pointer.
  auto add = [&](const char* command, void (*serve)(CommandCall&)) {
    plugin.commands[std::string("plugin:fs|") + command] =
        [serve](const std::shared_ptr<CommandRequest>& request) {
          CommandCall call(request);
          serve(call);
        };
  };
  add("read_text_file", [](CommandCall& c) {
    c.run<std::string>({"path"}, [&c](const std::string& path) { return read_text_file(c, path); });
  });
  add("read_file", [](CommandCall& c) {
    c.run<std::string>({"path"}, [&c](const std::string& path) { return read_file(c, path); });
  });
  add("write_text_file", [](CommandCall& c) {
    c.run<std::string, std::string>({"path", "contents"},
                                    [&c](const std::string& path, const std::string& contents) {
                                      return write_text_file(c, path, contents);
                                    });
  });
  add("read_dir", [](CommandCall& c) {
    c.run<std::string>({"path"}, [&c](const std::string& path) { return read_dir(c, path); });
  });
  add("exists", [](CommandCall& c) {
    c.run<std::string>({"path"}, [&c](const std::string& path) { return exists(c, path); });
  });
  add("mkdir", [](CommandCall& c) {
    c.run<std::string, std::optional<MkdirOptions>>(
        {"path", "options"}, [&c](const std::string& path, const std::optional<MkdirOptions>& o) {
          // Absent options mean a non-recursive mkdir.
          return mkdir(c, path, o.value_or(MkdirOptions{}));
        });
  });
  return plugin;
}

}  // namespace tavin::framework::plugins
