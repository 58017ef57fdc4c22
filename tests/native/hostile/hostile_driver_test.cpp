// Black-box cases of a hostile or huge folder, each under a time-out and a memory bound: every
// one must end within seconds with a clear error or a bounded reply.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "../archives/tar_builder.hpp"
#include "../archives/zip_builder.hpp"
#include "bounded_driver.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::Bounds;
using testing::run_bounded;
using testing::TempFolder;

#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryBound = 1536;
#else
constexpr long kMemoryBound = 512;
#endif

std::string request(const std::string& cmd, const json& args) {
  return json{{"cmd", cmd}, {"args", args}}.dump();
}

json search_options() {
  return {{"caseSensitive", false},
          {"regex", false},
          {"extensionFilter", json::array()},
          {"folderFilter", ""}};
}

std::size_t count_nodes(const json& node) {
  std::size_t n = 1;
  if (node["children"].is_array()) {
    for (const json& child : node["children"]) n += count_nodes(child);
  }
  return n;
}

const json& child(const json& node, const std::string& name) {
  for (const json& c : node["children"]) {
    if (c["name"] == name) return c;
  }
  throw std::runtime_error("no child " + name);
}

// 20 levels, each with a file and two links to the next level.
void doubling_levels(const TempFolder& dir) {
  for (int level = 0; level < 20; ++level) {
    const std::string here = "l" + std::to_string(level);
    dir.write(here + "/f.md", "x");
    dir.symlink("../l" + std::to_string(level + 1), here + "/a");
    dir.symlink("../l" + std::to_string(level + 1), here + "/b");
  }
  dir.mkdir("l20");
}

struct Case {
  std::string name;
  // Builds the folder and gives the requests.
  std::function<std::vector<std::string>(const TempFolder&)> requests;
  // Checks the reply lines.
  std::function<void(const std::vector<json>&, const TempFolder&)> check;
};

void expect_error(const json& line, const std::string& text) {
  ASSERT_TRUE(line.contains("err")) << line.dump().substr(0, 300);
  EXPECT_EQ(line["err"], text);
}

const std::string kLongLine = [] {
  std::string line;
  while (line.size() < (1u << 20)) line += "the quick brown fox jumps over the lazy dog; ";
  return line;
}();

TEST(HostileFolder, EveryCaseEndsSoonWithABoundedReply) {
  const std::vector<Case> cases = {
      {"a link to /dev/zero, a FIFO and a device are refused by both reads",
       [](const TempFolder& dir) {
         dir.symlink("/dev/zero", "zero.md");
         mkfifo((dir / "pipe.md").c_str(), 0644);
         return std::vector<std::string>{
             request("read_file_content", {{"path", dir / "zero.md"}}),
             request("read_file_base64", {{"path", dir / "zero.md"}}),
             request("read_file_content", {{"path", dir / "pipe.md"}}),
             request("read_file_base64", {{"path", "/dev/null"}}),
             request("read_file_content", {{"path", dir.path()}}),
             request("extract_archive", {{"archivePath", dir / "pipe.md"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 6u);
         const std::string device = "Failed to read file: not a regular file (a device)";
         const std::string pipe = "Failed to read file: not a regular file (a named pipe)";
         expect_error(lines[0], device);
         expect_error(lines[1], device);
         expect_error(lines[2], pipe);
         expect_error(lines[3], device);
         expect_error(lines[4], "Failed to read file: Is a directory");
         expect_error(lines[5], "Unsupported archive format");
       }},
      {"a FIFO named as an archive is refused, not waited on",
       [](const TempFolder& dir) {
         mkfifo((dir / "a.zip").c_str(), 0644);
         mkfifo((dir / "b.tar.gz").c_str(), 0644);
         return std::vector<std::string>{
             request("extract_archive", {{"archivePath", dir / "a.zip"}}),
             request("extract_archive", {{"archivePath", dir / "b.tar.gz"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 2u);
         expect_error(lines[0], "Cannot open zip: not a regular file (a named pipe)");
         expect_error(lines[1], "Cannot open tar.gz: not a regular file (a named pipe)");
       }},
      {"a link to / is listed but not walked, in every tree mode",
       [](const TempFolder& dir) {
         dir.write("docs/a.md", "x");
         dir.symlink("/", "root");
         dir.symlink("docs", "inside");
         return std::vector<std::string>{
             request("read_directory_tree", {{"path", dir.path()}}),
             request(
                 "read_directory_tree_filtered",
                 {{"path", dir.path()}, {"allowedExtensions", {"md"}}, {"showEmptyFolders", true}}),
             request(
                 "read_directory_tree_with_hidden",
                 {{"path", dir.path()}, {"allowedExtensions", {"md"}}, {"showEmptyFolders", true}}),
             request("scan_folder_file_types", {{"path", dir.path()}}),
             request("search_files",
                     {{"path", dir.path()}, {"query", "x"}, {"options", search_options()}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 5u);
         for (int i = 0; i < 3; ++i) {
           ASSERT_TRUE(lines[i].contains("ok")) << lines[i];
           const json& tree = lines[i]["ok"];
           EXPECT_EQ(child(tree, "root")["children"], json::array());
           EXPECT_TRUE(child(tree, "root")["isDirectory"].get<bool>());
           // The real folder is walked, the link beside it to the same folder is not.
           EXPECT_EQ(child(tree, "docs")["children"].size(), 1u);
           EXPECT_EQ(child(tree, "inside")["children"], json::array());
           EXPECT_EQ(count_nodes(tree), 5u);
         }
         EXPECT_EQ(lines[3]["ok"]["extensions"], json::parse(R"([{"extension":"md","count":1}])"));
         ASSERT_EQ(lines[4]["ok"].size(), 1u);
       }},
      {"links doubling at each of 20 levels walk each folder once",
       [](const TempFolder& dir) {
         doubling_levels(dir);
         return std::vector<std::string>{request("read_directory_tree", {{"path", dir / "l0"}})};
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 1u);
         ASSERT_TRUE(lines[0].contains("ok"));
         // Only l0's own entries lie inside the opened folder l0.
         EXPECT_EQ(count_nodes(lines[0]["ok"]), 4u);
       }},
      {"links doubling inside the opened folder stay linear",
       [](const TempFolder& dir) {
         doubling_levels(dir);
         return std::vector<std::string>{request("read_directory_tree", {{"path", dir.path()}})};
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 1u);
         ASSERT_TRUE(lines[0].contains("ok"));
         // root, 21 real folders with their file, two links in each of 20: each listed once.
         EXPECT_EQ(count_nodes(lines[0]["ok"]), 1u + 21 + 20 + 40);
       }},
      {"a zip holding a link to / extracts and lists it unwalked",
       [](const TempFolder& dir) {
         testing::write_bytes(
             dir / "a.zip",
             testing::make_zip({{.name = "root", .data = "/", .unix_mode = S_IFLNK | 0777},
                                {.name = "doc.md", .data = "x"}}));
         return std::vector<std::string>{
             request("extract_archive", {{"archivePath", dir / "a.zip"}}),
             request("cleanup_archive", {{"archivePath", dir / "a.zip"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 2u);
         ASSERT_TRUE(lines[0].contains("ok")) << lines[0];
         EXPECT_EQ(child(lines[0]["ok"], "root")["children"], json::array());
         EXPECT_EQ(count_nodes(lines[0]["ok"]), 3u);
       }},
      {"searching a minified file keeps each match's line to a window",
       [](const TempFolder& dir) {
         dir.write("min.js", kLongLine);
         dir.write("small.md", "one e line\n");
         json regex = search_options();
         regex["regex"] = true;
         return std::vector<std::string>{
             request("search_files",
                     {{"path", dir.path()}, {"query", "e"}, {"options", search_options()}}),
             request("search_files", {{"path", dir.path()}, {"query", "."}, {"options", regex}}),
             request("search_files", {{"path", dir.path()}, {"query", ".*"}, {"options", regex}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 3u);
         for (const json& line : lines) {
           ASSERT_TRUE(line.contains("ok")) << line.dump().substr(0, 300);
           for (const json& file : line["ok"]) {
             const bool minified = file["fileName"] == "min.js";
             EXPECT_LE(file["matches"].size(), 1000u);
             for (const json& match : file["matches"]) {
               const std::string text = match["lineContent"];
               const auto start = match["matchStart"].get<std::size_t>();
               const auto end = match["matchEnd"].get<std::size_t>();
               ASSERT_LE(start, end);
               ASSERT_LE(end, text.size());
               if (!minified) {
                 EXPECT_EQ(text, "one e line");
                 continue;
               }
               EXPECT_LE(text.size(), 1000u);
               // The offsets are exact for the text kept.
               const std::size_t at = kLongLine.find(text);
               ASSERT_NE(at, std::string::npos);
             }
           }
         }
         // "e" on the short file is exact and whole.
         const json& e = lines[0]["ok"];
         ASSERT_EQ(e.size(), 2u);
         EXPECT_EQ(e[1]["matches"][0]["matchStart"], 2);
         EXPECT_EQ(e[0]["matches"][0]["lineContent"].get<std::string>().substr(
                       e[0]["matches"][0]["matchStart"].get<std::size_t>(), 1),
                   "e");
       }},
      {"a NUL byte in a search or scan path is refused",
       [](const TempFolder& dir) {
         dir.write("a.md", "x");
         const std::string bad = dir.path() + std::string("\0/x", 3);
         return std::vector<std::string>{
             request("search_files",
                     {{"path", bad}, {"query", "x"}, {"options", search_options()}}),
             request("scan_folder_file_types", {{"path", bad}}),
             request("read_file_content", {{"path", dir.path() + std::string("/a.md\0", 6)}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 3u);
         expect_error(lines[0], "Directory does not exist");
         expect_error(lines[1], "Directory does not exist");
         expect_error(lines[2], "Failed to read file: Invalid argument");
       }},
      {"a request nested 100,000 deep is answered with an error, and the next one served",
       [](const TempFolder&) {
         const std::string deep =
             "{\"cmd\":\"read_file_content\",\"args\":{\"path\":" + std::string(100000, '[') +
             std::string(100000, ']') + "}}";
         const std::string fine = std::string(500, '[') + std::string(500, ']');
         return std::vector<std::string>{
             deep,
             "{\"cmd\":\"read_file_content\",\"args\":{\"path\":" + fine + "}}",
             request("read_file_content", {}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 3u);
         expect_error(lines[0], "invalid request line: nesting deeper than 512 levels");
         ASSERT_TRUE(lines[1].contains("err"));
         EXPECT_TRUE(lines[1]["err"].get<std::string>().starts_with("invalid args `path`"));
         ASSERT_TRUE(lines[2].contains("err"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const auto requests = c.requests(dir);
    const auto run =
        run_bounded(requests, {.seconds = 20, .megabytes = kMemoryBound, .user = {}, .env = {}});
    EXPECT_FALSE(run.timed_out);
    EXPECT_FALSE(run.over_memory) << run.peak_megabytes << " MiB";
    EXPECT_EQ(run.status, 0);
    c.check(run.lines, dir);
  }
}

// A folder nobody may write into except through the rename route: the file itself is 0444.
TEST(HostileFolder, AReadOnlyFileIsNotReplacedBySaving) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the driver as another user";
  TempFolder dir;
  chmod(dir.path().c_str(), 0777);
  const std::string file = dir.write("locked.md", "original");
  chmod(file.c_str(), 0444);
  const auto run =
      run_bounded({request("write_file_content", {{"path", file}, {"content", "changed"}})},
                  {.seconds = 10, .megabytes = kMemoryBound, .user = 65534, .env = {}});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(run.lines.size(), 1u);
  expect_error(run.lines[0], "Failed to write file: Permission denied");
  EXPECT_EQ(testing::read_bytes(file), "original");
}

// A small file system of the test's own, so that a full disk can be made on purpose.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    if (mount("tavin-test", disk_.path().c_str(), "tmpfs", 0, "size=16m,mode=0777") != 0) {
      GTEST_SKIP() << "cannot mount tmpfs here";
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) umount2(disk_.path().c_str(), MNT_DETACH);
  }
  std::string on_disk(const std::string& name) const { return disk_ / name; }
  std::vector<std::string> tmpdir() const { return {"TMPDIR=" + disk_.path()}; }
  bool archives_empty() const {
    const std::string archives = disk_ / "tavin-archives";
    std::error_code error;
    return !std::filesystem::exists(archives) || std::filesystem::is_empty(archives, error);
  }

  TempFolder disk_;
  TempFolder elsewhere_;
  bool mounted_ = false;
};

TEST_F(SmallDisk, ExtractionsThatWouldFillTheDiskFailAndLeaveNothing) {
  const std::string big(64u << 20, 'z');
  testing::write_tar(elsewhere_ / "big.tar.gz", {{.name = "big.txt", .data = big}},
                     testing::TarKind::kGzip);
  testing::write_tar(elsewhere_ / "big.tar.bz2", {{.name = "big.txt", .data = big}},
                     testing::TarKind::kBzip2);
  testing::write_bytes(elsewhere_ / "big.zip",
                       testing::make_zip({{.name = "big.txt", .data = big, .method = 8}}));
  const auto run =
      run_bounded({request("extract_archive", {{"archivePath", elsewhere_ / "big.tar.gz"}}),
                   request("extract_archive", {{"archivePath", elsewhere_ / "big.tar.bz2"}}),
                   request("extract_archive", {{"archivePath", elsewhere_ / "big.zip"}})},
                  {.seconds = 60, .megabytes = kMemoryBound, .user = {}, .env = tmpdir()});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(run.lines.size(), 3u);
  for (const auto& [line, prefix] : {std::pair{run.lines[0], "Failed to extract tar.gz: "},
                                     std::pair{run.lines[1], "Failed to extract tar.bz2: "}}) {
    ASSERT_TRUE(line.contains("err")) << line;
    EXPECT_TRUE(line["err"].get<std::string>().starts_with(prefix)) << line;
  }
  ASSERT_TRUE(run.lines[2].contains("err")) << run.lines[2];
  EXPECT_TRUE(run.lines[2]["err"].get<std::string>().starts_with(
      "Failed to extract zip: not enough disk space: 64 MiB needed, "))
      << run.lines[2];
  EXPECT_TRUE(archives_empty());
}

TEST_F(SmallDisk, AnInPlaceSaveOnAFullDiskKeepsTheOriginal) {
  // Two hard links make the save write in place.
  const std::string file = on_disk("linked.md");
  std::ofstream(file) << "original text";
  ASSERT_EQ(link(file.c_str(), on_disk("other-name.md").c_str()), 0);
  std::ofstream(on_disk("filler"), std::ios::binary) << std::string(15u << 20, 'f');
  const std::string large(4u << 20, 'n');
  const auto full =
      run_bounded({request("write_file_content", {{"path", file}, {"content", large}})},
                  {.seconds = 20, .megabytes = kMemoryBound, .user = {}, .env = {}});
  ASSERT_FALSE(full.timed_out);
  ASSERT_EQ(full.lines.size(), 1u);
  expect_error(full.lines[0], "Failed to write file: No space left on device");
  EXPECT_EQ(testing::read_bytes(file), "original text");
  // What fits is still written in place, through both names.
  const auto fits =
      run_bounded({request("write_file_content", {{"path", file}, {"content", "short"}})},
                  {.seconds = 20, .megabytes = kMemoryBound, .user = {}, .env = {}});
  ASSERT_EQ(fits.lines.size(), 1u);
  EXPECT_EQ(fits.lines[0], json::parse(R"({"ok":null})"));
  EXPECT_EQ(testing::read_bytes(on_disk("other-name.md")), "short");
}

}  // namespace
}  // namespace tavin
