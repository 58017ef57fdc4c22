// The watch commands through the command driver, events included.

#include <gtest/gtest.h>

#include "driver_session.hpp"
#include "test_support.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::DriverSession;
using testing::WatchedFolder;
using testing::write_file;

// Events arrive asynchronously, so the test waits for one naming root + "/a.md". Every line
// collected meanwhile must be an fs-changed event with an array payload. Stopping an unknown id
// such as "never" still replies ok, and exit status 0 shows the driver ended cleanly once its
// input closed.
TEST(DriverWatch, SendsFsChangedWithTheChangedPaths) {
  WatchedFolder folder;
  DriverSession driver;
  std::string root = folder.path().string();
  EXPECT_EQ(
      driver.call({{"cmd", "start_watching"}, {"args", {{"path", root}, {"watcherId", "w-1"}}}}),
      json({{"ok", nullptr}}));
  write_file(folder.path() / "a.md", "# a");
  ASSERT_TRUE(driver.wait_for_event_with(root + "/a.md"));
  for (const auto& line : driver.events) {
    EXPECT_EQ(line["event"], "fs-changed");
    EXPECT_TRUE(line["payload"].is_array());
  }

  EXPECT_EQ(driver.call({{"cmd", "stop_watching"}, {"args", {{"watcherId", "w-1"}}}}),
            json({{"ok", nullptr}}));
  EXPECT_EQ(driver.call({{"cmd", "stop_watching"}, {"args", {{"watcherId", "never"}}}}),
            json({{"ok", nullptr}}));
  EXPECT_EQ(driver.finish(), 0);
}

// A path naming a file, a missing watcherId and an integer watcherId each get a specific error
// reply. The session keeps serving after every error and still exits with status 0.
TEST(DriverWatch, ArgumentAndPathErrors) {
  WatchedFolder folder;
  write_file(folder.path() / "file.txt", "x");
  DriverSession driver;
  EXPECT_EQ(driver.call(
                {{"cmd", "start_watching"},
                 {"args", {{"path", (folder.path() / "file.txt").string()}, {"watcherId", "w"}}}}),
            json({{"err", "La ruta no existe o no es un directorio"}}));
  EXPECT_EQ(driver.call({{"cmd", "start_watching"}, {"args", {{"path", folder.path().string()}}}}),
            json({{"err",
                   "invalid args `watcherId` for command `start_watching`: command "
                   "start_watching missing required key watcherId"}}));
  EXPECT_EQ(driver.call({{"cmd", "stop_watching"}, {"args", {{"watcherId", 7}}}}),
            json({{"err",
                   "invalid args `watcherId` for command `stop_watching`: invalid type: "
                   "integer `7`, expected a string"}}));
  EXPECT_EQ(driver.finish(), 0);
}

}  // namespace
}  // namespace tavin
