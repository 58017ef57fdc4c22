#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <clocale>
#include <filesystem>
#include <string>

namespace tavin::testing {

// A fresh folder per test, with TMPDIR pointed into it so the archives folder of the code under
// test is the test's own.
class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const char* base = std::getenv("TAVIN_TEST_TMP");
    std::string pattern =
        std::string(base != nullptr ? base : "/tmp") + "/tavin-archives-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    tmp_ = root_ + "/tmp";
    std::filesystem::create_directories(tmp_);
    const char* old = std::getenv("TMPDIR");
    old_tmpdir_ = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
  }

  void TearDown() override {
    if (old_tmpdir_) {
      ::setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string path(const std::string& name) const { return root_ + "/" + name; }

  static bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
  }

  std::string root_;
  std::string tmp_;
  std::optional<std::string> old_tmpdir_;
};

}  // namespace tavin::testing
