// The archive commands end to end through the command driver, as the page receives them.
#include <gtest/gtest.h>

#include <filesystem>

#include "../driver/driver_process.hpp"
#include "commands/filesystem/archive_folders.hpp"
#include "scratch.hpp"
#include "tar_builder.hpp"
#include "zip_builder.hpp"

namespace tavin::testing {
namespace {

using nlohmann::json;

// Builds one request line as the driver reads it: a JSON object with the command name under "cmd"
// and its arguments under "args", serialized to a single string.
std::string request(const std::string& cmd, const json& args) {
  return json{{"cmd", cmd}, {"args", args}}.dump();
}

// The expected shape of a plain file in an extracted archive's tree: never a folder, archive or
// hidden, with null children. The extension is passed in so a file without one can expect JSON
// null.
json file_node(const std::string& name, const std::string& path, const json& extension) {
  return json{{"name", name},          {"path", path},      {"isDirectory", false},
              {"isArchive", false},    {"isHidden", false}, {"children", nullptr},
              {"extension", extension}};
}

class DriverArchives : public ScratchTest {
 protected:
  // Runs one driver process over all requests with TMPDIR set to this test's scratch tmp folder,
  // so extracted archives land inside it. The driver must exit with status 0 and answer with
  // exactly one parsed line per request, in order.
  std::vector<json> serve(const std::vector<std::string>& requests) {
    auto run = run_driver(requests, "TMPDIR='" + tmp_ + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines.size(), requests.size());
    return run.lines;
  }
};

TEST_F(DriverArchives, ExtractReuseAndCleanUp) {
  // The mixed-case name checks that the archive kind is still recognized, while the node's
  // extension keeps the case as given ("GZ").
  const std::string archive = path("Notes.Tar.GZ");
  // The climbing entry is dropped during unpacking, so the expected children list only guide.md
  // and README.
  write_tar(archive,
            {{.name = "../evil.txt", .data = "x"},
             {.name = "README", .data = "r"},
             {.name = "guide.md", .data = "# g"}},
            TarKind::kGzip);
  // Only the last part of extraction_folder_for is kept and joined under tmp_/tavin-archives, the
  // folder the test expects the driver to use when run with TMPDIR pointed at tmp_.
  const std::string folder =
      tmp_ + "/tavin-archives/" +
      std::filesystem::path(extraction_folder_for(archive)).filename().string();
  const json node = {{"name", "Notes.Tar.GZ"},
                     {"path", archive},
                     {"isDirectory", false},
                     {"isArchive", true},
                     {"isHidden", false},
                     {"children",
                      {file_node("guide.md", folder + "/guide.md", "md"),
                       file_node("README", folder + "/README", nullptr)}},
                     {"extension", "GZ"}};
  // Order matters here. A repeated extract with an extra argument key, a second cleanup of an
  // already removed folder, and a fresh extract after cleanup must each still answer ok.
  // cleanup_all_archives ignores its arguments.
  const auto lines = serve({
      request("extract_archive", {{"archivePath", archive}}),
      request("extract_archive", {{"archivePath", archive}, {"extra", 1}}),
      request("cleanup_archive", {{"archivePath", archive}}),
      request("cleanup_archive", {{"archivePath", archive}}),
      request("extract_archive", {{"archivePath", archive}}),
      request("cleanup_all_archives", {{"ignored", true}}),
  });
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], json({{"ok", node}}));
  EXPECT_EQ(lines[1], json({{"ok", node}}));
  EXPECT_EQ(lines[2], json({{"ok", nullptr}}));
  EXPECT_EQ(lines[3], json({{"ok", nullptr}}));
  EXPECT_EQ(lines[4], json({{"ok", node}}));
  EXPECT_EQ(lines[5], json({{"ok", nullptr}}));
  // After cleanup_all_archives the whole tavin-archives folder is gone, not just its contents.
  EXPECT_FALSE(exists(tmp_ + "/tavin-archives"));
  // Had its name been followed, the ../evil.txt entry would have landed beside the archive.
  EXPECT_FALSE(exists(path("evil.txt")));
}

TEST_F(DriverArchives, RejectionsAreBareStrings) {
  write_bytes(path("x.tar"), "not really");
  write_bytes(path("bad.zip"), "this file is no zip archive, only some text");
  write_bytes(path("evil.zip"), make_zip({{.name = "../evil.txt", .data = "x"}}));
  // Each request fails on its own and the driver keeps answering, so seven requests give seven
  // lines, each an object with a single string under "err".
  const auto lines = serve({
      request("extract_archive", json::object()),
      request("extract_archive", {{"archivePath", 7}}),
      request("extract_archive", {{"archivePath", path("missing.zip")}}),
      request("extract_archive", {{"archivePath", path("x.tar")}}),
      request("extract_archive", {{"archivePath", path("bad.zip")}}),
      request("extract_archive", {{"archivePath", path("evil.zip")}}),
      request("cleanup_archive", json::object()),
  });
  ASSERT_EQ(lines.size(), 7u);
  // The missing-key message wraps the inner reason in an outer "invalid args" text that names the
  // key and the command.
  EXPECT_EQ(lines[0], json({{"err",
                             "invalid args `archivePath` for command `extract_archive`: command "
                             "extract_archive missing required key archivePath"}}));
  // A non-string archivePath also fails argument parsing; only the start of that message is fixed
  // here.
  EXPECT_TRUE(lines[1]["err"].get<std::string>().starts_with("invalid args `archivePath`"));
  EXPECT_EQ(lines[2], json({{"err", "Archive does not exist"}}));
  // A file named .tar is refused as a format whatever bytes it holds.
  EXPECT_EQ(lines[3], json({{"err", "Unsupported archive format"}}));
  EXPECT_EQ(lines[4], json({{"err", "Invalid zip: could not find the end of central directory"}}));
  // Unlike tar, where climbing entries are skipped, a zip entry that climbs out makes the whole
  // extraction fail.
  EXPECT_EQ(lines[5],
            json({{"err", "Failed to extract zip: entry name leaves the folder: ../evil.txt"}}));
  EXPECT_TRUE(lines[6]["err"].get<std::string>().ends_with("missing required key archivePath"));
  EXPECT_FALSE(exists(path("evil.txt")));
}

}  // namespace
}  // namespace tavin::testing
