#include "commands/filesystem/archive_folders.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "commands/filesystem/remove_tree.hpp"
#include "commands/filesystem/siphash.hpp"

namespace tavin {
namespace {

constexpr const char* kArchivesFolderName = "tavin-archives";

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string temporary_folder() {
  const char* env = std::getenv("TMPDIR");
  std::string dir = (env != nullptr && *env != '\0') ? env : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string archives_folder() { return join(temporary_folder(), kArchivesFolderName); }

std::string extraction_folder_for(const std::string& archivePath) {
  // The path text is hashed the way a keyed hasher takes a string: its bytes and one 0xFF.
  std::string input = archivePath;
  input.push_back(static_cast<char>(0xFF));
  return join(archives_folder(), hex(siphash13(input, 0, 0)));
}

std::expected<void, std::string> prepare_archives_folder() {
  const std::string folder = archives_folder();
  std::error_code ec;
  std::filesystem::create_directories(temporary_folder(), ec);
  if (ec) return std::unexpected(ec.message());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected(std::string(std::strerror(errno)));
  }
  // The folder lies in a place every user may write to, so one that someone else made, or a
  // link put there in its stead, must never receive our files.
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return std::unexpected(std::string(std::strerror(errno)));
  if (S_ISLNK(st.st_mode)) return std::unexpected(folder + " is a symbolic link");
  if (!S_ISDIR(st.st_mode)) return std::unexpected(folder + " is not a directory");
  if (st.st_uid != ::geteuid()) return std::unexpected(folder + " is owned by another user");
  if ((st.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    return std::unexpected(std::string(std::strerror(errno)));
  }
  return {};
}

void remove_folder_quietly(const std::string& path) {
  if (remove_tree(path) == 0) return;
  // An archive may have made folders without write or search permission for their owner; give
  // it back and try once more.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                  ec);
  for (auto it = fs::recursive_directory_iterator(path, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code ignored;
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  remove_tree(path);
}

}  // namespace tavin
