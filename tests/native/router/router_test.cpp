/*
 * Tests the router that serves the program's own commands through `handle_invoke`, using fake
 * requests on a fake app. One table of malformed arguments must each yield an exact "invalid args"
 * text. Well-formed calls must get past argument reading, and names the router does not know must
 * be left unanswered for the framework. The known command list and the update check's use of its
 * test releases URL are checked as well.
 */
#include "lib/router.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/fake_request.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::FakeApp;
using testing::FakeRequest;

// Builds a rejection text, e.g. invalid("path", "x", "r") gives "invalid args `path` for command
// `x`: r".
std::string invalid(const std::string& key, const std::string& command, const std::string& reason) {
  return "invalid args `" + key + "` for command `" + command + "`: " + reason;
}

// The reason given for an absent key. For example, missing("path", "create_file") gives "invalid
// args `path` for command `create_file`: command create_file missing required key path".
std::string missing(const std::string& key, const std::string& command) {
  return invalid(key, command, "command " + command + " missing required key " + key);
}

// One malformed call and its expected text; `raw` sends the body as bytes instead of JSON.
struct Rejected {
  std::string label;
  std::string command;
  json args;
  std::string text;
  bool raw = false;
};

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the character-type locale so the tests do not depend on the environment's setting.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The update check goes to a port where nothing listens, never to the outside.
    setenv("TAVIN_AUTOMATION", "1", 1);
    // The final 1 overwrites any value already in the environment; port 1 on the loopback address
    // gives the update check nothing to reach.
    setenv("TAVIN_TEST_RELEASES_URL", "https://127.0.0.1:1/releases.json", 1);
  }

  // Serves one request and returns its single answer.
  testing::Reply serve(const std::string& name, json args, bool raw = false) {
    auto request = std::make_shared<FakeRequest>(name, std::move(args), app_, raw);
    // True means the router took the name and will answer the request itself.
    EXPECT_TRUE(handle_invoke(request)) << name;
    auto reply = request->wait();
    EXPECT_TRUE(reply.has_value()) << name;
    // Exactly one answer: a command must not reply twice.
    EXPECT_EQ(request->answers().size(), 1u) << name;
    return reply.value_or(testing::Reply{false, ""});
  }

  FakeApp app_;
};

TEST_F(RouterTest, RejectsMalformedArguments) {
  const std::string tree = "read_directory_tree_filtered";
  const std::string search = "search_files";
  const json good_options = {{"caseSensitive", true},
                             {"regex", false},
                             {"extensionFilter", json::array()},
                             {"folderFilter", ""}};
  // Arguments that are not an object count as having no keys, so the first required key is
  // reported. Keys are read in declared order, case-sensitively. An optional key may be absent but
  // not mistyped. The reason for a bad record gets the record key's prefix.
  const Rejected cases[] = {
      {"empty object", "read_file_content", json::object(), missing("path", "read_file_content")},
      {"args an array", "read_file_content", json::array({"/a"}),
       missing("path", "read_file_content")},
      {"args null", "create_file", nullptr, missing("path", "create_file")},
      {"args a string", "delete_path", "/a", missing("path", "delete_path")},
      {"key differs in case",
       "read_file_content",
       {{"Path", "/a"}},
       missing("path", "read_file_content")},
      {"string given a number",
       "read_file_content",
       {{"path", 1}},
       invalid("path", "read_file_content", "invalid type: integer `1`, expected a string")},
      {"string given null",
       "read_file_base64",
       {{"path", nullptr}},
       invalid("path", "read_file_base64", "invalid type: null, expected a string")},
      {"string given an object",
       "create_directory",
       {{"path", json::object()}},
       invalid("path", "create_directory", "invalid type: map, expected a string")},
      {"second string missing",
       "write_file_content",
       {{"path", "/a"}},
       missing("content", "write_file_content")},
      {"first of two keys named", "rename_path", json::object(), missing("oldPath", "rename_path")},
      {"second of two keys",
       "rename_path",
       {{"oldPath", "/a"}, {"newPath", false}},
       invalid("newPath", "rename_path", "invalid type: boolean `false`, expected a string")},
      {"list missing with optional given",
       tree,
       {{"path", "/a"}, {"showEmptyFolders", true}},
       missing("allowedExtensions", tree)},
      {"list given a string",
       tree,
       {{"path", "/a"}, {"allowedExtensions", "md"}},
       invalid("allowedExtensions", tree, "invalid type: string \"md\", expected a sequence")},
      {"list element not a string",
       tree,
       {{"path", "/a"}, {"allowedExtensions", {"md", 2.5}}},
       invalid("allowedExtensions", tree, "invalid type: floating point `2.5`, expected a string")},
      {"optional boolean a string",
       tree,
       {{"path", "/a"}, {"allowedExtensions", json::array()}, {"showEmptyFolders", "true"}},
       invalid("showEmptyFolders", tree, "invalid type: string \"true\", expected a boolean")},
      {"optional boolean a number",
       "read_directory_tree_with_hidden",
       {{"path", "/a"}, {"allowedExtensions", json::array()}, {"showEmptyFolders", 0}},
       invalid("showEmptyFolders", "read_directory_tree_with_hidden",
               "invalid type: integer `0`, expected a boolean")},
      {"boolean given 1",
       "set_window_bounds",
       {{"width", 1200}, {"height", 800}, {"center", 1}},
       invalid("center", "set_window_bounds", "invalid type: integer `1`, expected a boolean")},
      {"width and height missing",
       "set_window_bounds",
       {{"center", true}},
       missing("width", "set_window_bounds")},
      {"number given a string",
       "set_window_bounds",
       {{"width", "1200"}},
       invalid("width", "set_window_bounds", "invalid type: string \"1200\", expected f64")},
      {"minHeight missing",
       "set_window_bounds",
       {{"width", 1}, {"height", 2}, {"center", false}, {"maximized", false}, {"minWidth", 3}},
       missing("minHeight", "set_window_bounds")},
      {"watcher id missing",
       "start_watching",
       {{"path", "/a"}},
       missing("watcherId", "start_watching")},
      {"watcher id a number",
       "stop_watching",
       {{"watcherId", 7}},
       invalid("watcherId", "stop_watching", "invalid type: integer `7`, expected a string")},
      {"archive path missing",
       "extract_archive",
       {{"path", "/a.zip"}},
       missing("archivePath", "extract_archive")},
      {"archive path a list",
       "cleanup_archive",
       {{"archivePath", {"/a.zip"}}},
       invalid("archivePath", "cleanup_archive", "invalid type: sequence, expected a string")},
      {"options missing", search, {{"path", "/a"}, {"query", "q"}}, missing("options", search)},
      {"options a string",
       search,
       {{"path", "/a"}, {"query", "q"}, {"options", "x"}},
       invalid("options", search, "invalid type: string \"x\", expected struct SearchOptions")},
      {"options field missing",
       search,
       {{"path", "/a"}, {"query", "q"}, {"options", {{"caseSensitive", true}, {"regex", true}}}},
       invalid("options", search, "missing field `extensionFilter`")},
      {"options field mistyped",
       search,
       {{"path", "/a"}, {"query", "q"}, {"options", {{"caseSensitive", "no"}}}},
       invalid("options", search, "invalid type: string \"no\", expected a boolean")},
      {"options field key differs in case",
       search,
       {{"path", "/a"},
        {"query", "q"},
        {"options",
         {{"casesensitive", true},
          {"regex", true},
          {"extensionFilter", json::array()},
          {"folderFilter", ""}}}},
       invalid("options", search, "missing field `caseSensitive`")},
      {"options array too short",
       search,
       {{"path", "/a"}, {"query", "q"}, {"options", {true, false, json::array()}}},
       invalid("options", search,
               "invalid length 3, expected struct SearchOptions with 4 elements")},
      {"options array too long",
       search,
       {{"path", "/a"}, {"query", "q"}, {"options", {true, false, json::array(), "", ""}}},
       invalid("options", search, "invalid length 5, expected fewer elements in array")},
      {"query before options",
       search,
       {{"path", "/a"}, {"options", good_options}},
       missing("query", search)},
      {"raw bytes", "read_file_content", json::object(),
       invalid("path", "read_file_content",
               "command read_file_content expected a value for key path but the IPC call used a "
               "bytes payload"),
       true},
  };
  for (const auto& c : cases) {
    // The bodies never run here, so every reply is the rejection from argument reading.
    auto reply = serve(c.command, c.args, c.raw);
    EXPECT_FALSE(reply.ok) << c.label;
    // The rejection is the bare text as a JSON string.
    EXPECT_EQ(reply.json, json(c.text).dump()) << c.label;
  }
}

TEST_F(RouterTest, AcceptsWellFormedArguments) {
  // Each of these passes argument reading, so whatever the body answers is not "invalid args".
  const std::pair<std::string, json> cases[] = {
      {"read_file_content", {{"path", "/nonexistent/tavin/x"}, {"extra", {1, 2}}}},
      {"read_directory_tree_filtered",
       {{"path", "/nonexistent/tavin"}, {"allowedExtensions", {"md"}}}},
      {"read_directory_tree_filtered",
       {{"path", "/nonexistent/tavin"},
        {"allowedExtensions", json::array()},
        {"showEmptyFolders", nullptr}}},
      {"read_directory_tree_with_hidden",
       {{"path", "/nonexistent/tavin"},
        {"allowedExtensions", json::array()},
        {"showEmptyFolders", false}}},
      {"search_files",
       {{"path", "/nonexistent/tavin"},
        {"query", "q"},
        {"options",
         {{"caseSensitive", true},
          {"regex", false},
          {"extensionFilter", {"md"}},
          {"folderFilter", ""},
          {"unknown", nullptr}}}}},
      {"search_files",
       {{"path", "/nonexistent/tavin"},
        {"query", "q"},
        {"options", {false, true, json::array(), ""}}}},
      {"get_window_bounds", {{"anything", 1}}},
      {"get_window_bounds", "not an object"},
      {"cleanup_archive", {{"archivePath", "/nonexistent/tavin.zip"}}},
  };
  for (const auto& [name, args] : cases) {
    auto reply = serve(name, args);
    // The paths do not exist, so a body may still fail; only an "invalid args" reply counts
    // against a case.
    EXPECT_EQ(reply.json.find("invalid args"), std::string::npos) << name << " " << args.dump();
  }
  // Commands without arguments ignore even a raw-bytes body.
  auto reply = serve("get_window_bounds", json::object(), true);
  EXPECT_EQ(reply.json.find("invalid args"), std::string::npos);
}

TEST_F(RouterTest, LeavesUnknownNamesToTheFramework) {
  // Names must match exactly, with no trimming, case folding or prefix match, and plugin commands
  // are not the router's.
  for (const char* name :
       {"Read_file_content", "read_file_content ", " read_file_content", "READ_FILE_CONTENT", "",
        "read", "plugin:window|show", "read_directory_tree_with_hidden_", "x"}) {
    auto request = std::make_shared<FakeRequest>(name, json::object(), app_);
    // No answer is sent either, so the framework can still serve the request.
    EXPECT_FALSE(handle_invoke(request)) << name;
    EXPECT_TRUE(request->answers().empty()) << name;
    EXPECT_FALSE(is_program_command(name)) << name;
  }
}

TEST_F(RouterTest, KnowsTheTwentyCommands) {
  const char* names[] = {"read_directory_tree",
                         "read_directory_tree_filtered",
                         "read_directory_tree_with_hidden",
                         "read_file_content",
                         "read_file_base64",
                         "write_file_content",
                         "scan_folder_file_types",
                         "search_files",
                         "create_file",
                         "create_directory",
                         "rename_path",
                         "delete_path",
                         "start_watching",
                         "stop_watching",
                         "extract_archive",
                         "cleanup_archive",
                         "cleanup_all_archives",
                         "set_window_bounds",
                         "get_window_bounds",
                         "check_for_updates"};
  // Every one of the twenty names is reported as a program command.
  for (const char* name : names) EXPECT_TRUE(is_program_command(name)) << name;
}

TEST_F(RouterTest, UpdateCheckAnswersFromTheRuntime) {
  // The arguments are ignored.
  auto request = std::make_shared<FakeRequest>("check_for_updates", json{{"ignored", 1}}, app_);
  EXPECT_TRUE(handle_invoke(request));
  auto reply = request->wait();
  ASSERT_TRUE(reply.has_value());
  // The check fails against the unreachable test URL, and the reply names its host, so the
  // environment setting was used.
  EXPECT_FALSE(reply->ok);
  EXPECT_NE(reply->json.find("127.0.0.1"), std::string::npos) << reply->json;
  EXPECT_EQ(request->answers().size(), 1u);
}

}  // namespace
}  // namespace tavin
