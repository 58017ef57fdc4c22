#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/native/support/file_bytes.hpp"

namespace tavin::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "tavin-trees") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // Give back any permission a test took away, so the folder can go.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
    }
    chmod(path_.c_str(), 0755);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  std::string write(const std::string& relative, const std::string& bytes = "") const {
    const std::string full = *this / relative;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }
  std::string mkdir(const std::string& relative) const {
    const std::string full = *this / relative;
    std::filesystem::create_directories(full);
    return full;
  }
  std::string symlink(const std::string& target, const std::string& relative) const {
    const std::string full = *this / relative;
    std::filesystem::create_symlink(target, full);
    return full;
  }

 private:
  std::string path_;
};

// A temporary folder whose `tmp` subfolder is the system's temporary folder (TMPDIR) while it
// lives, so what the code under test puts there is the test's own and goes with it. The old
// TMPDIR comes back even when the test changed it meanwhile.
class TempFolderAsTmpdir : public TempFolder {
 public:
  explicit TempFolderAsTmpdir(const std::string& prefix) : TempFolder(prefix), tmp_(mkdir("tmp")) {
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  ~TempFolderAsTmpdir() {
    if (old_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  const std::string& tmp() const { return tmp_; }

 private:
  std::string tmp_;
  std::optional<std::string> old_tmpdir_;
};

// Runs the check in a child process, as an unprivileged user when the tests run as root (so that
// permission bits mean something), and returns whether it held. `share` is made reachable for
// that user first.
inline bool holds_in_child(const std::string& share, const std::function<bool()>& check,
                           const std::function<void()>& before_drop = {}) {
  if (geteuid() == 0) chmod(share.c_str(), 0777);
  const pid_t pid = fork();
  if (pid == 0) {
    if (before_drop) before_drop();
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tavin::testing
