/*
 * Runs the command driver as a child process through run_driver, with one request per input line,
 * and checks the JSON line it writes back for each request. Replies arrive in request order, so
 * every check finds its reply by position. The requests cover malformed or missing arguments,
 * unknown command names, an update check that must fail against the local port run_driver sets,
 * and window commands when no window exists. Failures are replies, not exit codes, so the driver
 * still exits with status 0.
 */
#include <gtest/gtest.h>

#include "driver_process.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::run_driver;

// Builds the {"err": text} object a failing reply is compared against whole, so the message must
// match exactly.
json err(const std::string& text) { return json{{"err", text}}; }

TEST(Driver, AnswersEachRequestInOrder) {
  // Twelve input lines but only eleven replies: the blank third line gets none, so from there each
  // reply's index is one less than its request's.
  auto run = run_driver({
      R"({"cmd": "read_file_content", "args": {}})",
      R"({"cmd": "read_file_content", "args": {"path": 1}})",
      "",
      R"({"cmd": "Read_file_content", "args": {"path": "/a"}})",
      R"({"cmd": "read_file_content ", "args": {"path": "/a"}})",
      R"({"cmd": "plugin:window|show", "args": {}})",
      R"({"cmd": "check_for_updates", "args": {"x": 1}})",
      R"({"cmd": "rename_path", "args": {}})",
      R"({"cmd": "read_directory_tree_filtered", "args": {"path": "/a", "showEmptyFolders": true}})",
      R"({"cmd": "set_window_bounds", "args": {"width": 1200, "height": 800, "center": 1}})",
      R"({"cmd": "read_file_content", "raw": true})",
      "not json",
  });
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 11u);
  EXPECT_EQ(run.lines[0], err("invalid args `path` for command `read_file_content`: command "
                              "read_file_content missing required key path"));
  EXPECT_EQ(run.lines[1], err("invalid args `path` for command `read_file_content`: invalid type: "
                              "integer `1`, expected a string"));
  // Command names are matched exactly. A change of case, as here, or a trailing space, as in the
  // next request, makes the command unknown.
  EXPECT_EQ(run.lines[2], err("Command Read_file_content not found"));
  EXPECT_EQ(run.lines[3], err("Command read_file_content  not found"));
  // A plugin-style name is not dispatched by the driver.
  EXPECT_EQ(run.lines[4], err("Command plugin:window|show not found"));
  // The asynchronous reply comes before the next request is read.
  EXPECT_TRUE(run.lines[5].contains("ok") || run.lines[5].contains("err")) << run.lines[5];
  // With empty args, the error names oldPath as the missing key.
  EXPECT_EQ(run.lines[6], err("invalid args `oldPath` for command `rename_path`: command "
                              "rename_path missing required key oldPath"));
  // showEmptyFolders is given, but the missing allowedExtensions key is reported.
  EXPECT_EQ(run.lines[7],
            err("invalid args `allowedExtensions` for command `read_directory_tree_filtered`: "
                "command read_directory_tree_filtered missing required key allowedExtensions"));
  EXPECT_EQ(run.lines[8], err("invalid args `center` for command `set_window_bounds`: invalid "
                              "type: integer `1`, expected a boolean"));
  // A request with "raw": true and no args is taken as a bytes payload, so the keyed argument path
  // cannot be read from it.
  EXPECT_EQ(run.lines[9], err("invalid args `path` for command `read_file_content`: command "
                              "read_file_content expected a value for key path but the IPC call "
                              "used a bytes payload"));
  // "not json" gets an error reply of its own instead of ending the run.
  ASSERT_TRUE(run.lines[10].contains("err"));
  EXPECT_NE(run.lines[10]["err"].get<std::string>().find("invalid request line"),
            std::string::npos);
}

TEST(Driver, WaitsForAPendingReplyAtEndOfInput) {
  // The request has no args key at all. The single reply shows the driver waits for the
  // asynchronous answer before it exits at end of input.
  auto run = run_driver({R"({"cmd": "check_for_updates"})"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  ASSERT_TRUE(run.lines[0].contains("err"));
  // The error names the host from TAVIN_TEST_RELEASES_URL, so the test URL was used and nothing
  // outside was contacted.
  EXPECT_NE(run.lines[0]["err"].get<std::string>().find("127.0.0.1"), std::string::npos);
}

}  // namespace
}  // namespace tavin

namespace tavin {
namespace {

TEST(Driver, CommandEdgeCases) {
  // No window is created in this run, so both window commands end at the window lookup.
  auto run = testing::run_driver({
      R"({"cmd": "read_directory_tree", "args": {"path": "/nonexistent/tavin-driver"}})",
      R"({"cmd": "get_window_bounds", "args": {"x": 1}})",
      R"({"cmd": "set_window_bounds", "args": {"width": 1200, "height": 800, "center": true, "maximized": false, "minWidth": 800, "minHeight": 600}})",
      R"({"cmd": "cleanup_all_archives", "args": [1, 2]})",
      R"({"cmd": "read_directory_tree_filtered", "args": {"path": "/nonexistent/tavin-driver", "allowedExtensions": [], "showEmptyFolders": null}})",
  });
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[0], nlohmann::json({{"err", "Directory does not exist"}}));
  // The unexpected "x" does not fail argument parsing; the lookup of the main window fails
  // instead.
  EXPECT_EQ(run.lines[1], nlohmann::json({{"err", "main window not found"}}));
  EXPECT_EQ(run.lines[2], nlohmann::json({{"err", "main window not found"}}));
  // An array of args is accepted here, and the reply is ok with a null value.
  EXPECT_EQ(run.lines[3], nlohmann::json({{"ok", nullptr}}));
  // A null showEmptyFolders passes argument parsing, so the reply comes from the folder check.
  EXPECT_EQ(run.lines[4], nlohmann::json({{"err", "Directory does not exist"}}));
}

}  // namespace
}  // namespace tavin
