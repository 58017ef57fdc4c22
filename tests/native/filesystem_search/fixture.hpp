#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tavin::testing {

// A folder of its own under the temporary folder, removed again at the end.
class Fixture {
 public:
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavin-search-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const std::string& root() const { return root_; }
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // Writes the bytes to the relative path, making the folders on the way.
  std::string file(const std::string& relative, const std::string& bytes = "") const {
    std::filesystem::path path = at(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.string();
  }

  std::string folder(const std::string& relative) const {
    std::filesystem::create_directories(at(relative));
    return at(relative);
  }

 private:
  std::string root_;
};

}  // namespace tavin::testing
