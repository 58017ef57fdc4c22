#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/filesystem/remove_tree.hpp"

namespace tavin::fuzzing {

// A scratch folder for one fuzzing process: the extraction folder "x", the input files
// ("input.*") and "outside", which no input may ever change; all is checked after every run.
class Scratch {
 public:
  Scratch() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavin-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    ::mkdir((root_ + "/outside").c_str(), 0755);
    std::ofstream(root_ + "/outside/keep.txt") << "keep";
  }
  ~Scratch() { remove_tree(root_); }

  // A fresh, empty extraction folder.
  const std::string& folder() {
    remove_tree(folder_ = root_ + "/x");
    ::mkdir(folder_.c_str(), 0755);
    return folder_;
  }
  std::string file(const std::string& name) const { return root_ + "/" + name; }

  // Aborts when anything beside the extraction folder changed.
  void check_outside() const {
    std::ifstream in(root_ + "/outside/keep.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    int entries = 0;
    if (DIR* dir = ::opendir((root_ + "/outside").c_str())) {
      while (const dirent* e = ::readdir(dir)) entries += e->d_name[0] != '.';
      ::closedir(dir);
    }
    bool stray = false;
    if (DIR* dir = ::opendir(root_.c_str())) {
      while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        stray |= name != "." && name != ".." && name != "outside" && name != "x" &&
                 !name.starts_with("input.");
      }
      ::closedir(dir);
    }
    if (text != "keep" || entries != 1 || stray) {
      std::fprintf(stderr, "an entry was written outside the extraction folder\n");
      std::abort();
    }
  }

 private:
  std::string root_;
  std::string folder_;
};

}  // namespace tavin::fuzzing
