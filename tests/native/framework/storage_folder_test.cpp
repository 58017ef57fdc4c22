/*
 * Checks prepare_storage_folder, which creates a folder together with its parents. It returns
 * nothing on success, or the system's reason text when the path cannot be used. Each test gets a
 * fresh temporary folder holding one regular file, which serves as the obstacle in the failure
 * cases.
 */
#include "framework/storage_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/native/support/temp_folder.hpp"

namespace tavin::framework {
namespace {

namespace fs = std::filesystem;

class StorageFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_.write("file", "x"); }
  tavin::testing::TempFolder folder_{"tavin-storage"};
  fs::path root_ = folder_.path();
};

TEST_F(StorageFolder, CreatesTheFolderWithItsParents) {
  fs::path folder = root_ / "share" / "com.brenk.tavin";
  EXPECT_EQ(prepare_storage_folder(folder), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(prepare_storage_folder(folder), std::nullopt) << "an existing folder serves";
}

TEST_F(StorageFolder, NamesTheReasonItCannotBeUsed) {
  // A regular file where a parent folder should be, or where the folder itself should be.
  for (const fs::path& folder : {root_ / "file" / "com.brenk.tavin", root_ / "file"}) {
    auto reason = prepare_storage_folder(folder);
    ASSERT_TRUE(reason.has_value()) << folder;
    EXPECT_EQ(*reason, "Not a directory") << folder;
  }
  if (::geteuid() != 0) {  // the superuser may write anywhere
    fs::create_directories(root_ / "locked");
    ::chmod((root_ / "locked").c_str(), 0500);
    auto reason = prepare_storage_folder(root_ / "locked");
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, "Permission denied");
  }
}

}  // namespace
}  // namespace tavin::framework
