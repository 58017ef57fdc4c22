/*
 * Decides, from a name alone, whether an entry is hidden, an archive, an environment or ignore
 * file, or has an excluded extension, and extracts and lower-cases extensions. A leading dot hides
 * a name except for env and ignore files. Archive and extension checks ignore case: an ASCII fast
 * path lower-cases into a stack buffer, and anything else goes through a Unicode lower-casing
 * copy.
 */
#include "base/name_rules.hpp"

#include <algorithm>
#include <array>

#include "base/unicode_text.hpp"

namespace tavin {
namespace {

constexpr std::array<std::string_view, 39> kIgnoreFileNames = {
    ".ignore",          ".hgignore",        ".p4ignore",         ".stignore",
    ".agignore",        ".rgignore",        ".fdignore",         ".ai-rules",
    ".gitignore",       ".svnignore",       ".bzrignore",        ".cvsignore",
    ".npmignore",       ".helmignore",      ".syncignore",       ".buckignore",
    ".jediignore",      ".nugetignore",     ".cargoignore",      ".sonarignore",
    ".trivyignore",     ".rsyncignore",     ".bazelignore",      ".eslintignore",
    ".dockerignore",    ".banditignore",    ".backupignore",     ".rcloneignore",
    ".jshintignore",    ".vscodeignore",    ".semgrepignore",    ".dropboxignore",
    ".notmuchignore",   ".prettierignore",  ".coverageignore",   ".stylelintignore",
    ".terraformignore", ".duplicatiignore", ".gitignore_global",
};

constexpr std::array<std::string_view, 24> kExcludedExtensions = {
    "o",   "so",  "7z",  "mp3", "mp4", "wav", "avi", "mkv",  "exe",  "dll",  "rar",   "doc",
    "xls", "ttf", "otf", "eot", "obj", "bin", "dat", "docx", "xlsx", "woff", "dylib", "woff2",
};

bool contains(const auto& table, std::string_view value) {
  return std::find(table.begin(), table.end(), value) != table.end();
}

}  // namespace

bool is_env_file_name(std::string_view name) {
  // Matches .env itself and any name starting with .env., such as .env.local; .envrc does not
  // match.
  return name == ".env" || (name.size() > 4 && name.starts_with(".env."));
}

bool is_ignore_file(std::string_view name) {
  // Besides the table, any name ending in .ignore counts, .ignore itself included; the match is
  // case-sensitive.
  return contains(kIgnoreFileNames, name) || (name.size() >= 7 && name.ends_with(".ignore"));
}

bool is_hidden_name(std::string_view name) {
  // Example: .git is hidden, while .gitignore and .env.local are not.
  return !name.empty() && name.front() == '.' && !is_env_file_name(name) && !is_ignore_file(name);
}

bool is_archive_name(std::string_view name) {
  const auto archive = [](std::string_view lower) {
    return lower.ends_with(".zip") || lower.ends_with(".tar.gz") || lower.ends_with(".tgz") ||
           lower.ends_with(".tar.bz2");
  };
  // Only the last eight bytes can decide, and ASCII letters lower-case without context (only a
  // sigma looks at its neighbours): most names need no lower-cased copy.
  constexpr std::size_t kLongest = 8;
  // Up to the last eight bytes, the length of .tar.bz2; a five-byte name is taken whole.
  const std::string_view tail = name.substr(name.size() - std::min(name.size(), kLongest));
  if (is_ascii(tail)) {
    char lower[kLongest];
    for (std::size_t i = 0; i < tail.size(); ++i) lower[i] = ascii_lowercase(tail[i]);
    // Example: Backup.TAR.GZ gives tail p.TAR.GZ, lowered to p.tar.gz, which ends with .tar.gz.
    return archive(std::string_view(lower, tail.size()));
  }
  // A tail with non-ASCII bytes lower-cases the whole name, so any context the mapping needs is
  // there.
  return archive(unicode_lowercase(name));
}

bool is_excluded_extension(std::string_view extension) {
  constexpr std::size_t kLongest = 5;
  if (is_ascii(extension)) {
    // An ASCII extension longer than five bytes (woff2 is the longest entry) cannot match, and the
    // buffer holds only five.
    if (extension.size() > kLongest) return false;
    char lower[kLongest];
    for (std::size_t i = 0; i < extension.size(); ++i) lower[i] = ascii_lowercase(extension[i]);
    return contains(kExcludedExtensions, std::string_view(lower, extension.size()));
  }
  return contains(kExcludedExtensions, unicode_lowercase(extension));
}

std::optional<std::string_view> name_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // No dot, or only a leading one as in .bashrc, means no extension; archive.tar.gz gives gz and a
  // trailing dot gives an empty one.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

ExtensionSet lowercase_extension_set(const std::vector<std::string>& extensions) {
  ExtensionSet set;
  set.reserve(extensions.size());
  // Every entry is stored through unicode_lowercase, ASCII or not.
  for (const std::string& extension : extensions) set.insert(unicode_lowercase(extension));
  return set;
}

}  // namespace tavin
