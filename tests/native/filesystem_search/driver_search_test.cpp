// The scan and search commands through the command driver.

#include <gtest/gtest.h>

#include "../driver/driver_process.hpp"
#include "fixture.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::Fixture;
using testing::run_driver;

TEST(DriverSearch, RepliesAndRejections) {
  Fixture f;
  // The two escaped bytes form one two-byte character, so "world" starts at byte 1 + 2 + 3 + 1 =
  // 7, the matchStart expected below.
  f.file("a.md", "h\xC3\xA9llo world\n");
  // b.MD counts with a.md under the lower-cased "md", which gives a count of 2.
  f.file("b.MD", "x");
  auto request = [](const std::string& cmd, const json& args) {
    return json{{"cmd", cmd}, {"args", args}}.dump();
  };
  json options = {{"caseSensitive", false},
                  {"regex", false},
                  {"extensionFilter", json::array()},
                  {"folderFilter", ""}};
  auto run = run_driver({
      request("scan_folder_file_types", {{"path", f.root()}}),
      request("scan_folder_file_types", {{"path", f.at("missing")}}),
      request("search_files", {{"path", f.root()}, {"query", "world"}, {"options", options}}),
      request("search_files",
              {{"path", f.root()}, {"query", "world"}, {"options", {{"regex", true}}}}),
      request("search_files",
              {{"path", f.root()}, {"query", "("}, {"options", {true, true, json::array(), ""}}}),
      request("search_files", {{"path", f.root()}, {"query", "x"}, {"options", 1}}),
      request("search_files", {{"path", f.root()}, {"options", options}}),
  });
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 7u);
  EXPECT_EQ(run.lines[0], json::parse(R"({"ok":{"extensions":[{"extension":"md","count":2}]}})"));
  EXPECT_EQ(run.lines[1], json({{"err", "Directory does not exist"}}));
  EXPECT_EQ(
      run.lines[2]["ok"],
      json::parse(
          R"([{"filePath":")" + f.at("a.md") +
          R"(","fileName":"a.md","matches":[{"lineNumber":1,"lineContent":"h\u00e9llo world","matchStart":7,"matchEnd":12}]}])"));
  EXPECT_EQ(run.lines[3], json({{"err",
                                 "invalid args `options` for command `search_files`: "
                                 "missing field `caseSensitive`"}}));
  ASSERT_TRUE(run.lines[4].contains("err"));
  // Only the prefix is checked, because the rest of the message is the engine's own text.
  EXPECT_TRUE(run.lines[4]["err"].get<std::string>().starts_with("Invalid regex: "));
  EXPECT_EQ(run.lines[5], json({{"err",
                                 "invalid args `options` for command `search_files`: "
                                 "invalid type: integer `1`, expected struct SearchOptions"}}));
  // Without query, the missing key is reported even though options is valid.
  EXPECT_EQ(run.lines[6], json({{"err",
                                 "invalid args `query` for command `search_files`: command "
                                 "search_files missing required key query"}}));
}

}  // namespace
}  // namespace tavin
