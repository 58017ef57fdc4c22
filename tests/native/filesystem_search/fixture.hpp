#pragma once

#include <string>

#include "tests/native/support/temp_folder.hpp"

namespace tavin::testing {

// A folder of its own under the temporary folder, removed again at the end, named as the search
// suites read it.
class Fixture : public TempFolder {
 public:
  Fixture() : TempFolder("tavin-search") {}

  const std::string& root() const { return path(); }
  std::string at(const std::string& relative) const { return *this / relative; }
  // Writes the bytes to the relative path, making the folders on the way.
  std::string file(const std::string& relative, const std::string& bytes = "") const {
    return write(relative, bytes);
  }
  std::string folder(const std::string& relative) const { return mkdir(relative); }
};

}  // namespace tavin::testing
