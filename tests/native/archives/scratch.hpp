#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/native/support/temp_folder.hpp"

namespace tavin::testing {

// A fresh folder per test, with TMPDIR pointed into it so the archives folder of the code under
// test is the test's own.
class ScratchTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return scratch_ / name; }

  static bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
  }

  TempFolderAsTmpdir scratch_{"tavin-archives-test"};
  const std::string& root_ = scratch_.path();
  const std::string& tmp_ = scratch_.tmp();
};

}  // namespace tavin::testing
