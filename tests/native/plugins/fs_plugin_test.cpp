/*
 * Tests pattern matching of filesystem scopes first, then the fs plugin's commands under the
 * default grants inside a temporary folder. The checks cover a write and read round trip, a
 * directory listing, and refusal of commands the grants leave without a scope. They also cover
 * malformed arguments, relative or out-of-scope paths and windows outside the grants, and failures
 * of the reads themselves.
 */
#include <filesystem>
#include <fstream>

#include "framework/plugins/fs.hpp"
#include "framework/plugins/path_scope.hpp"
#include "plugin_fixture.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin::framework::plugins {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(PathScope, MatchesPatternsOverNormalPaths) {
  // The first list holds allow patterns and the second deny patterns. Only absolute, non-empty
  // paths can match, and an empty allow list admits nothing.
  EXPECT_TRUE(path_in_scope("/home/u/tavin-settings.json", {"**/*"}, {}));
  EXPECT_TRUE(path_in_scope("/a", {"**/*"}, {}));
  EXPECT_FALSE(path_in_scope("relative.json", {"**/*"}, {}));
  EXPECT_FALSE(path_in_scope("", {"**/*"}, {}));
  EXPECT_FALSE(path_in_scope("/x/y", {}, {}));
  EXPECT_TRUE(path_in_scope("/data/a/b.txt", {"/data/**"}, {}));
  EXPECT_FALSE(path_in_scope("/data/../etc/passwd", {"/data/**"}, {}));
  EXPECT_TRUE(path_in_scope("/data/a.txt", {"/data/*"}, {}));
  // `*` stays within one path segment, while `**` reaches any depth.
  EXPECT_FALSE(path_in_scope("/data/a/b.txt", {"/data/*"}, {}));
  // A deny match overrides an allow match.
  EXPECT_FALSE(path_in_scope("/data/secret/k", {"/data/**"}, {"/data/secret/**"}));
  EXPECT_TRUE(path_pattern_match("/d/?.md", "/d/a.md"));
  // `?` matches exactly one character.
  EXPECT_FALSE(path_pattern_match("/d/?.md", "/d/ab.md"));
}

// Members are set up in declaration order, so `dir_` reads the folder only after `folder_` has
// created it. Each test gets a fresh folder and plugin.
class FsPlugin : public testing::PluginTest {
 protected:
  testing::TempFolder folder_{"tavin-fs-plugin"};
  fs::path dir_ = folder_.path();
  Plugin plugin_ = fs_plugin();
};

TEST_F(FsPlugin, WritesAndReadsTheSettingsFile) {
  std::string path = (dir_ / "tavin-settings.json").string();
  auto written = call(plugin_, "plugin:fs|write_text_file",
                      {{"path", path}, {"contents", "{\n  \"a\": 1\n}"}});
  ASSERT_TRUE(written.ok) << written.json;
  EXPECT_EQ(written.json, "null");
  // A window labelled "tavin-17" may read the file that "main" wrote.
  auto read = call(plugin_, "plugin:fs|read_text_file", {{"path", path}}, "tavin-17");
  ASSERT_TRUE(read.ok) << read.json;
  // The reply is the file text as a JSON string, so parsing it yields exactly the written
  // contents.
  EXPECT_EQ(json::parse(read.json), "{\n  \"a\": 1\n}");

  auto listed = call(plugin_, "plugin:fs|read_dir", {{"path", dir_.string()}});
  ASSERT_TRUE(listed.ok);
  EXPECT_EQ(
      json::parse(listed.json),
      json::parse(
          R"([{"name":"tavin-settings.json","isDirectory":false,"isFile":true,"isSymlink":false}])"));

  // The grants give only these three commands a scope; the others reach no path.
  for (const char* command : {"plugin:fs|exists", "plugin:fs|read_file", "plugin:fs|mkdir"}) {
    // A refusal names the requested path inside a JSON string.
    EXPECT_EQ(call(plugin_, command, {{"path", path}}).json, text("forbidden path: " + path))
        << command;
  }
}

TEST_F(FsPlugin, RefusesBadShapesAndPathsOutsideTheScope) {
  auto missing = call(plugin_, "plugin:fs|write_text_file", {{"path", (dir_ / "x").string()}});
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.json, text("invalid args `contents` for command `write_text_file`: command "
                               "write_text_file missing required key contents"));
  auto typed = call(plugin_, "plugin:fs|read_text_file", {{"path", 5}});
  EXPECT_EQ(typed.json, text("invalid args `path` for command `read_text_file`: invalid type: "
                             "integer `5`, expected a string"));
  auto relative =
      call(plugin_, "plugin:fs|write_text_file", {{"path", "out.json"}, {"contents", ""}});
  // The relative path is refused before anything is written to the working directory.
  EXPECT_EQ(relative.json, text("forbidden path: out.json"));
  EXPECT_FALSE(fs::exists("out.json"));
  // A window outside the grants gets no scope at all.
  std::string path = (dir_ / "y.json").string();
  auto other =
      call(plugin_, "plugin:fs|write_text_file", {{"path", path}, {"contents", "x"}}, "settings");
  EXPECT_EQ(other.json, text("forbidden path: " + path));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(FsPlugin, ReadFailuresAreTheCommandsOwn) {
  auto absent =
      call(plugin_, "plugin:fs|read_text_file", {{"path", (dir_ / "nope.json").string()}});
  EXPECT_FALSE(absent.ok);
  EXPECT_NE(absent.json.find("failed to open file"), std::string::npos);
  // These two bytes are not valid UTF-8, so reading the file as text fails.
  std::ofstream((dir_ / "bin").string()) << std::string("\xff\xfe", 2);
  auto binary = call(plugin_, "plugin:fs|read_text_file", {{"path", (dir_ / "bin").string()}});
  EXPECT_FALSE(binary.ok);
}

}  // namespace
}  // namespace tavin::framework::plugins
