#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Name rules shared by the directory trees, the folder scan and the search. Each looks at the
// exact characters of a name; only the rules that say so lower-case.
namespace tavin {

// ".env", or longer than four characters and beginning with ".env." (".env.local").
bool is_env_file_name(std::string_view name);

// One of the known ignore-file names, or at least seven characters ending in ".ignore".
bool is_ignore_file(std::string_view name);

// Not empty, begins with ".", and is neither an env-file nor an ignore-file name. The hidden rule
// for files; each tree mode has its own rule for folders.
bool is_hidden_name(std::string_view name);

// The lower-cased name ends with ".zip", ".tar.gz", ".tgz" or ".tar.bz2".
bool is_archive_name(std::string_view name);

// The lower-cased extension is one of the types never listed (binaries, media, fonts, ...).
bool is_excluded_extension(std::string_view extension);

// The text after the last "."; none without a "." or when the only "." is the first character
// (".gitignore"); empty for a name ending in ".".
std::optional<std::string_view> name_extension(std::string_view name);

// Lower-cased extension strings, taken as they come (a leading "." is kept; "" is a member).
using ExtensionSet = std::unordered_set<std::string>;
ExtensionSet lowercase_extension_set(const std::vector<std::string>& extensions);

}  // namespace tavin
