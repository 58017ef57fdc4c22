// Black-box cases of a hostile or huge folder, each under a time-out and a memory bound: every
// one must end within seconds with a clear error or a bounded reply.

#include <fcntl.h>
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitized builds get 1536 MiB and 90 s, against 512 MiB and 20 s for plain builds.
constexpr long kMemoryBound = 1536;
constexpr double kTimeBound = 90;
#else
constexpr long kMemoryBound = 512;
constexpr double kTimeBound = 20;
#endif

// dump() with no indent yields one compact line, which run_bounded needs because it ends each
// request with a single line feed.
std::string request(const std::string& cmd, const json& args) {
  return json{{"cmd", cmd}, {"args", args}}.dump();
}

// A case-insensitive plain-text search with an empty extension list and an empty folder filter;
// callers copy it and change single keys.
json search_options() {
  return {{"caseSensitive", false},
          {"regex", false},
          {"extensionFilter", json::array()},
          {"folderFilter", ""}};
}

// Counts the node itself plus every descendant reached through array-valued "children". For
// example, a root holding a file and a folder that holds one file gives 1 + 1 + 1 + 1 = 4.
std::size_t count_nodes(const json& node) {
  std::size_t n = 1;
  if (node["children"].is_array()) {
    for (const json& child : node["children"]) n += count_nodes(child);
  }
  return n;
}

// Returns the first child with that name. Throwing makes a missing entry fail the case with the
// name in the message.
const json& child(const json& node, const std::string& name) {
  for (const json& c : node["children"]) {
    if (c["name"] == name) return c;
  }
  throw std::runtime_error("no child " + name);
}

// 20 levels, each with a file and two links to the next level.
void doubling_levels(const TempFolder& dir) {
  // Level N holds lN/f.md plus the links lN/a and lN/b, both pointing to ../l(N+1). A walk that
  // followed every link would reach l20 by 2^20 different paths.
  for (int level = 0; level < 20; ++level) {
    const std::string here = "l" + std::to_string(level);
    dir.write(here + "/f.md", "x");
    dir.symlink("../l" + std::to_string(level + 1), here + "/a");
    dir.symlink("../l" + std::to_string(level + 1), here + "/b");
  }
  // Created so that the links at level 19 resolve to a real, empty folder.
  dir.mkdir("l20");
}

// A named case. The name goes to SCOPED_TRACE, requests builds the folder and returns the request
// lines, and check receives the parsed replies together with the same folder.
struct Case {
  std::string name;
  // Builds the folder and gives the requests.
  std::function<std::vector<std::string>(const TempFolder&)> requests;
  // Checks the reply lines.
  std::function<void(const std::vector<json>&, const TempFolder&)> check;
};

// An ASSERT failure here returns only from expect_error, so the caller goes on to its later
// checks.
void expect_error(const json& line, const std::string& text) {
  ASSERT_TRUE(line.contains("err")) << line.dump().substr(0, 300);
  EXPECT_EQ(line["err"], text);
}

// A zip whose central directory names one entry's data `copies` times, each under its own name.
std::string overlapping_zip(int copies) {
  // One entry of 4096 stored bytes; its name, a00.txt, has two digits that are rewritten for each
  // copy.
  const std::string one = testing::make_zip({{.name = "a00.txt", .data = std::string(4096, 'o')}});
  // The end-of-central-directory record is taken as the last 22 bytes, its fixed size when no
  // comment follows it.
  const std::size_t end_at = one.size() - 22;
  // The central directory begins at the first central file header signature.
  const std::size_t central_at = one.find(std::string("PK\x01\x02", 4));
  const std::string record = one.substr(central_at, end_at - central_at);
  std::string out = one.substr(0, central_at);
  for (int i = 0; i < copies; ++i) {
    std::string named = record;
    // The file name starts at offset 46 of a central directory header, and bytes 1 and 2 of
    // "a00.txt" are the digits. Copy 17 is therefore named a17.txt, and every copy keeps the same
    // local header offset, so all of them point at the same data.
    named[46 + 1] = static_cast<char>('0' + i / 10);
    named[46 + 2] = static_cast<char>('0' + i % 10);
    out += named;
  }
  std::string end = one.substr(end_at);
  // Writes a 16-bit little-endian value into the end record.
  const auto put16 = [&](std::size_t at, std::uint32_t v) {
    end[at] = static_cast<char>(v & 0xff);
    end[at + 1] = static_cast<char>(v >> 8);
  };
  // Offsets 8 and 10 hold the entry counts for this disk and in total.
  put16(8, static_cast<std::uint32_t>(copies));
  put16(10, static_cast<std::uint32_t>(copies));
  const auto size = static_cast<std::uint32_t>(record.size() * copies);
  // Offsets 12 to 15 hold the 32-bit central directory size, written as two halves. The offset of
  // the directory at 16 stays right, because the bytes before it are unchanged.
  put16(12, size & 0xffff);
  put16(14, size >> 16);
  return out + end;
}

// A folder path of about 3.6 KB, each level a long name.
std::string deep_folder(const TempFolder& dir) {
  // 36 names of 96 letters each, joined by 35 slashes, give 3491 characters. The letter cycles
  // through a to z, so level 26 is 'a' again.
  std::string relative;
  for (int level = 0; level < 36; ++level) {
    if (!relative.empty()) relative += "/";
    relative += std::string(96, static_cast<char>('a' + level % 26));
  }
  return dir.mkdir(relative);
}

// Throws with the first 300 characters of the line, so a case that expected a reply shows the
// error it got.
json reply_of(const json& line) {
  if (!line.contains("ok")) throw std::runtime_error(line.dump().substr(0, 300));
  return line["ok"];
}

// The 45-character sentence is repeated until the text reaches 1 MiB: 23302 copies make 1,048,590
// characters, all on one line with no line feed.
const std::string kLongLine = [] {
  std::string line;
  while (line.size() < (1u << 20)) line += "the quick brown fox jumps over the lazy dog; ";
  return line;
}();

TEST(HostileFolder, EveryCaseEndsSoonWithABoundedReply) {
#if defined(__SANITIZE_THREAD__)
  // Bounds of time and memory measured through the thread checker measure the checker (its shadow
  // memory took a 20 MB read near 1.8 GB, and the cases five minutes); the plain and address
  // checked builds hold them.
  GTEST_SKIP() << "time and memory bounds are not measured under the thread checker";
#endif
  // Each case gets a fresh TempFolder and a fresh driver process, so nothing carries over between
  // cases.
  const std::vector<Case> cases = {
      {"a link to /dev/zero, a FIFO and a device are refused by both reads",
       [](const TempFolder& dir) {
         // zero.md is a link to a device that never runs out of data, and pipe.md is a named pipe
         // with no writer; a plain read of either would not end.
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
         // One reply line per request, in request order.
         ASSERT_EQ(lines.size(), 6u);
         const std::string device = "Failed to read file: not a regular file (a device)";
         const std::string pipe = "Failed to read file: not a regular file (a named pipe)";
         expect_error(lines[0], device);
         expect_error(lines[1], device);
         expect_error(lines[2], pipe);
         expect_error(lines[3], device);
         expect_error(lines[4], "Failed to read file: Is a directory");
         // The FIFO here carries a .md name; in the next case FIFOs carry archive names, and the
         // refusal names the pipe instead.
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
         // root points at / and inside points at the sibling folder docs.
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
         // The three tree modes share the same checks.
         ASSERT_EQ(lines.size(), 5u);
         for (int i = 0; i < 3; ++i) {
           ASSERT_TRUE(lines[i].contains("ok")) << lines[i];
           const json& tree = lines[i]["ok"];
           EXPECT_EQ(child(tree, "root")["children"], json::array());
           EXPECT_TRUE(child(tree, "root")["isDirectory"].get<bool>());
           // The real folder is walked, the link beside it to the same folder is not.
           EXPECT_EQ(child(tree, "docs")["children"].size(), 1u);
           EXPECT_EQ(child(tree, "inside")["children"], json::array());
           // The five nodes are the opened folder, docs, docs/a.md, root and inside.
           EXPECT_EQ(count_nodes(tree), 5u);
         }
         // Only docs/a.md is counted, so neither link is followed by the scan.
         EXPECT_EQ(lines[3]["ok"]["extensions"], json::parse(R"([{"extension":"md","count":1}])"));
         // The search returns a single file entry, for docs/a.md.
         ASSERT_EQ(lines[4]["ok"].size(), 1u);
       }},
      {"links doubling at each of 20 levels walk each folder once",
       [](const TempFolder& dir) {
         doubling_levels(dir);
         return std::vector<std::string>{request("read_directory_tree", {{"path", dir / "l0"}})};
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 1u);
         // Opened at l0, the tree holds l0, f.md, a and b; both links lead out of l0 and are not
         // walked.
         ASSERT_TRUE(lines[0].contains("ok"));
         // Only l0's own entries lie inside the opened folder l0.
         EXPECT_EQ(count_nodes(lines[0]["ok"]), 4u);
       }},
      {"links doubling inside the opened folder stay linear",
       [](const TempFolder& dir) {
         doubling_levels(dir);
         // From the parent the count is 1 + 21 + 20 + 40 = 82, where following the links would
         // reach about 2^20 nodes.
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
         // S_IFLNK in the Unix mode makes the entry a symbolic link whose target is the entry data
         // "/".
         testing::write_bytes(
             dir / "a.zip",
             testing::make_zip({{.name = "root", .data = "/", .unix_mode = S_IFLNK | 0777},
                                {.name = "doc.md", .data = "x"}}));
         // cleanup_archive runs after the extraction; its reply is counted but not checked.
         return std::vector<std::string>{
             request("extract_archive", {{"archivePath", dir / "a.zip"}}),
             request("cleanup_archive", {{"archivePath", dir / "a.zip"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 2u);
         ASSERT_TRUE(lines[0].contains("ok")) << lines[0];
         EXPECT_EQ(child(lines[0]["ok"], "root")["children"], json::array());
         // The three nodes are the extracted root, the link and doc.md.
         EXPECT_EQ(count_nodes(lines[0]["ok"]), 3u);
       }},
      {"searching a minified file keeps each match's line to a window",
       [](const TempFolder& dir) {
         // min.js is one 1 MiB line; small.md holds one short line that also contains "e".
         dir.write("min.js", kLongLine);
         dir.write("small.md", "one e line\n");
         json regex = search_options();
         // With regex on, "." and ".*" match on every position of the long line.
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
             // No file reports more than 1000 matches.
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
               // A window of at most 1000 characters of the long line is sent back, not the whole
               // MiB.
               EXPECT_LE(text.size(), 1000u);
               // The offsets are exact for the text kept.
               const std::size_t at = kLongLine.find(text);
               // The window must appear verbatim in the source line, so it is a contiguous slice
               // of it.
               ASSERT_NE(at, std::string::npos);
             }
           }
         }
         // "e" on the short file is exact and whole.
         const json& e = lines[0]["ok"];
         // e[0] is min.js and e[1] is small.md. In "one e line" the first 'e' is at index 2 (o =
         // 0, n = 1, e = 2).
         ASSERT_EQ(e.size(), 2u);
         EXPECT_EQ(e[1]["matches"][0]["matchStart"], 2);
         EXPECT_EQ(e[0]["matches"][0]["lineContent"].get<std::string>().substr(
                       e[0]["matches"][0]["matchStart"].get<std::size_t>(), 1),
                   "e");
       }},
      {"one long line in every one of 500 files makes a bounded reply that says it was cut",
       [](const TempFolder& dir) {
         // 500 one-line files of 1020 'e' each. Every line holds 1020 matches, of which at most
         // 1000 are kept per file.
         for (int i = 0; i < 500; ++i)
           dir.write("f" + std::to_string(i) + ".md", std::string(1020, 'e'));
         return std::vector<std::string>{
             request("search_files",
                     {{"path", dir.path()}, {"query", "e"}, {"options", search_options()}})};
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 1u);
         // 17 << 20 bytes is a cap of 17 MiB on the whole reply line.
         EXPECT_LE(lines[0].dump().size(), std::size_t(17) << 20);
         const json files = reply_of(lines[0]);
         ASSERT_FALSE(files.empty());
         // Fewer than 500 file entries means the reply was cut short, and its last entry carries
         // "truncated".
         ASSERT_LT(files.size(), 500u);
         EXPECT_EQ(files.back()["truncated"], true);
         for (std::size_t i = 0; i + 1 < files.size(); ++i) {
           EXPECT_FALSE(files[i].contains("truncated"));
           const json& matches = files[i]["matches"];
           ASSERT_EQ(matches.size(), 1000u);
           // The first matches keep the whole line, the later ones a short window of it.
           EXPECT_EQ(matches[0]["lineContent"].get<std::string>().size(), 1020u);
           // Later matches send at most 81 characters of the line, and matchStart indexes into
           // that window, where it still finds an 'e'.
           EXPECT_LE(matches[999]["lineContent"].get<std::string>().size(), 81u);
           EXPECT_EQ(matches[999]["lineContent"].get<std::string>().substr(
                         matches[999]["matchStart"].get<std::size_t>(), 1),
                     "e");
         }
       }},
      {"a sparse 2 GiB file is refused by both reads and passed over by the search",
       [](const TempFolder& dir) {
         const std::string big = dir.write("big.md");
         // 2 << 30 is 2 GiB; truncate extends the file without writing, so it takes almost no disk
         // space.
         if (truncate(big.c_str(), off_t(2) << 30) != 0) throw std::runtime_error("truncate");
         dir.write("small.md", "a line to find\n");
         return std::vector<std::string>{
             request("read_file_content", {{"path", big}}),
             request("read_file_base64", {{"path", big}}),
             request("search_files",
                     {{"path", dir.path()}, {"query", "find"}, {"options", search_options()}}),
             request("search_files",
                     {{"path", dir.path()}, {"query", "big"}, {"options", search_options()}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 4u);
         // 2 GiB is 2048 MiB, against a limit of 32 MiB for the text read and 128 MiB for the
         // base64 read.
         expect_error(lines[0],
                      "Failed to read file: the file is too large (2048 MiB; files up to 32 MiB "
                      "are opened)");
         expect_error(lines[1],
                      "Failed to read file: the file is too large (2048 MiB; files up to 128 MiB "
                      "are opened)");
         // Its zeros hold no line feed: the search gives it up and goes on.
         const json found = reply_of(lines[2]);
         ASSERT_EQ(found.size(), 1u);
         EXPECT_EQ(found[0]["fileName"], "small.md");
         // The search for "big" yields a single entry whose match list is empty.
         const json by_name = reply_of(lines[3]);
         ASSERT_EQ(by_name.size(), 1u);
         EXPECT_EQ(by_name[0]["matches"], json::array());
       }},
      {"a file of 20 MB of zeros is read within its bound and passed over by the search",
       [](const TempFolder& dir) {
         // 20,000,000 NUL bytes under a .md name, below the 32 MiB (33,554,432 bytes) read limit.
         dir.write("zeros.bin.md", std::string(20'000'000, '\0'));
         dir.write("small.md", "a line to find\n");
         return std::vector<std::string>{
             request("search_files",
                     {{"path", dir.path()}, {"query", "find"}, {"options", search_options()}}),
             request("read_file_content", {{"path", dir / "zeros.bin.md"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 2u);
         const json found = reply_of(lines[0]);
         ASSERT_EQ(found.size(), 1u);
         EXPECT_EQ(found[0]["fileName"], "small.md");
         // The content comes back whole: 20,000,000 characters.
         EXPECT_EQ(reply_of(lines[1]).get<std::string>().size(), 20'000'000u);
       }},
      {"a tree whose reply would pass the limit is refused in every mode",
       [](const TempFolder& dir) {
         // 25,000 empty files inside one folder whose path is 3491 characters long.
         const std::string deep = deep_folder(dir);
         for (int i = 0; i < 25000; ++i) {
           const std::string file = deep + "/" + std::to_string(i) + ".md";
           // Opening with O_CREAT and closing at once makes an empty file.
           close(open(file.c_str(), O_WRONLY | O_CREAT, 0644));
         }
         const json md = {"md"};
         return std::vector<std::string>{
             request("read_directory_tree", {{"path", dir.path()}}),
             request("read_directory_tree_filtered",
                     {{"path", dir.path()}, {"allowedExtensions", md}}),
             request("read_directory_tree_with_hidden",
                     {{"path", dir.path()}, {"allowedExtensions", md}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 3u);
         for (const json& line : lines) {
           ASSERT_TRUE(line.contains("err")) << line.dump().substr(0, 300);
           const std::string text = line["err"];
           EXPECT_TRUE(text.starts_with("Failed to build tree: the tree is too large (")) << text;
           EXPECT_TRUE(text.ends_with(" MiB; trees up to 64 MiB are shown)")) << text;
         }
       }},
      {"deleting a link however spelled removes the link and leaves its target whole",
       [](const TempFolder& dir) {
         dir.write("outside/keep.md", "kept");
         dir.write("outside/sub/deep.md", "kept");
         dir.mkdir("project");
         // Four links to outside, each reached by a different spelling: a trailing slash, "/.",
         // "sub/..", and "//./".
         for (const char* name : {"l1", "l2", "l3", "l4"}) {
           dir.symlink(dir / "outside", std::string("project/") + name);
         }
         return std::vector<std::string>{
             request("delete_path", {{"path", dir / "project/l1/"}}),
             request("delete_path", {{"path", dir / "project/l2/."}}),
             request("delete_path", {{"path", dir / "project/l3/sub/.."}}),
             request("delete_path", {{"path", dir / "project/l4//./"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder& dir) {
         ASSERT_EQ(lines.size(), 4u);
         // Every delete answers {"ok":null}. The empty project folder shows that all four links
         // went, and the reads below show that the targets stayed.
         for (const json& line : lines) EXPECT_EQ(line, json::parse(R"({"ok":null})"));
         EXPECT_TRUE(std::filesystem::is_empty(dir / "project"));
         EXPECT_EQ(testing::read_bytes(dir / "outside/keep.md"), "kept");
         EXPECT_EQ(testing::read_bytes(dir / "outside/sub/deep.md"), "kept");
       }},
      {"zip entries sharing one stream, or unpacking far past the archive's size, are refused",
       [](const TempFolder& dir) {
         // 18 entries, a00 to a17, all share one data stream; the refusal names a01 as overlapping
         // a00.
         testing::write_bytes(dir / "overlap.zip", overlapping_zip(18));
         // 110 << 20 is 110 MiB of one byte, deflated (method 8) into a small archive that would
         // unpack past its 100 MiB limit.
         testing::write_bytes(
             dir / "bomb.zip",
             testing::make_zip(
                 {{.name = "z.txt", .data = std::string(110u << 20, 'z'), .method = 8}}));
         // The same 110 MiB of content, packed as a gzip tar.
         testing::write_tar(dir / "bomb.tar.gz",
                            {{.name = "z.txt", .data = std::string(110u << 20, 'z')}},
                            testing::TarKind::kGzip);
         return std::vector<std::string>{
             request("extract_archive", {{"archivePath", dir / "overlap.zip"}}),
             request("extract_archive", {{"archivePath", dir / "bomb.zip"}}),
             request("extract_archive", {{"archivePath", dir / "bomb.tar.gz"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 3u);
         ASSERT_TRUE(lines[2].contains("err")) << lines[2];
         EXPECT_TRUE(lines[2]["err"].get<std::string>().starts_with(
             "Failed to extract tar.gz: the archive unpacks to more than its limit (100 MiB"))
             << lines[2];
         expect_error(lines[0],
                      "Failed to extract zip: a01.txt: entry data overlaps that of a00.txt");
         ASSERT_TRUE(lines[1].contains("err")) << lines[1];
         const std::string text = lines[1]["err"];
         EXPECT_TRUE(
             text.starts_with("Failed to extract zip: the archive unpacks to more than "
                              "its limit (100 MiB for an archive of "))
             << text;
       }},
      {"a NUL byte in a search or scan path is refused",
       [](const TempFolder& dir) {
         dir.write("a.md", "x");
         // The length form of the constructor keeps the NUL; building from the literal alone would
         // stop at it.
         const std::string bad = dir.path() + std::string("\0/x", 3);
         return std::vector<std::string>{
             request("search_files",
                     {{"path", bad}, {"query", "x"}, {"options", search_options()}}),
             request("scan_folder_file_types", {{"path", bad}}),
             request("read_file_content", {{"path", dir.path() + std::string("/a.md\0", 6)}}),
             request("start_watching", {{"path", bad}, {"watcherId", "w-1"}}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 4u);
         expect_error(lines[0], "Directory does not exist");
         expect_error(lines[1], "Directory does not exist");
         expect_error(lines[2], "Failed to read file: Invalid argument");
         expect_error(lines[3], "La ruta no existe o no es un directorio");
       }},
      {"a request nested 100,000 deep is answered with an error, and the next one served",
       [](const TempFolder&) {
         // 100,000 opening brackets, then as many closing ones, nested as the value of path.
         const std::string deep =
             "{\"cmd\":\"read_file_content\",\"args\":{\"path\":" + std::string(100000, '[') +
             std::string(100000, ']') + "}}";
         // 500 levels stays under the 512-level limit, so this line parses and is refused only for
         // the type of path.
         const std::string fine = std::string(500, '[') + std::string(500, ']');
         return std::vector<std::string>{
             deep,
             "{\"cmd\":\"read_file_content\",\"args\":{\"path\":" + fine + "}}",
             request("read_file_content", {}),
         };
       },
       [](const std::vector<json>& lines, const TempFolder&) {
         ASSERT_EQ(lines.size(), 3u);
         // The driver answers the over-deep line and goes on: the two later lines are still
         // served.
         expect_error(lines[0], "invalid request line: nesting deeper than 512 levels");
         ASSERT_TRUE(lines[1].contains("err"));
         EXPECT_TRUE(lines[1]["err"].get<std::string>().starts_with("invalid args `path`"));
         ASSERT_TRUE(lines[2].contains("err"));
       }},
  };
  // SCOPED_TRACE tags every failure inside the loop with the case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const auto requests = c.requests(dir);
    const auto run = run_bounded(
        requests, {.seconds = kTimeBound, .megabytes = kMemoryBound, .user = {}, .env = {}});
    EXPECT_FALSE(run.timed_out);
    EXPECT_FALSE(run.over_memory) << run.peak_megabytes << " MiB";
    // 0 means the driver exited on its own with success; a kill gives -1.
    EXPECT_EQ(run.status, 0);
    c.check(run.lines, dir);
  }
}

// A folder nobody may write into except through the rename route: the file itself is 0444.
TEST(HostileFolder, AReadOnlyFileIsNotReplacedBySaving) {
  // run_bounded drops to another user only through setgid and setuid, which need root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the driver as another user";
  TempFolder dir;
  // A folder that any user may write into, while the file itself is made read-only.
  chmod(dir.path().c_str(), 0777);
  const std::string file = dir.write("locked.md", "original");
  chmod(file.c_str(), 0444);
  const auto run =
      run_bounded({request("write_file_content", {{"path", file}, {"content", "changed"}})},
                  {.seconds = 10, .megabytes = kMemoryBound, .user = 65534, .env = {}});
  ASSERT_FALSE(run.timed_out);
  ASSERT_EQ(run.lines.size(), 1u);
  expect_error(run.lines[0], "Failed to write file: Permission denied");
  // The file keeps its old contents.
  EXPECT_EQ(testing::read_bytes(file), "original");
}

// A small file system of the test's own, so that a full disk can be made on purpose.
class SmallDisk : public ::testing::Test {
 protected:
  // A 16 MiB tmpfs is mounted over disk_'s folder with mode 0777.
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    if (mount("tavin-test", disk_.path().c_str(), "tmpfs", 0, "size=16m,mode=0777") != 0) {
      GTEST_SKIP() << "cannot mount tmpfs here";
    }
    mounted_ = true;
  }
  void TearDown() override {
    // MNT_DETACH detaches the mount even while something still holds it open.
    if (mounted_) umount2(disk_.path().c_str(), MNT_DETACH);
  }
  std::string on_disk(const std::string& name) const { return disk_ / name; }
  // Pointing TMPDIR at the small disk makes archives_empty look for a tavin-archives folder on it.
  std::vector<std::string> tmpdir() const { return {"TMPDIR=" + disk_.path()}; }
  bool archives_empty() const {
    const std::string archives = disk_ / "tavin-archives";
    std::error_code error;
    // A missing folder counts as empty; the error_code form does not throw.
    return !std::filesystem::exists(archives) || std::filesystem::is_empty(archives, error);
  }

  TempFolder disk_;
  TempFolder elsewhere_;
  bool mounted_ = false;
};

TEST_F(SmallDisk, ExtractionsThatWouldFillTheDiskFailAndLeaveNothing) {
  // 64 MiB cannot fit on the 16 MiB disk. The archives are built in elsewhere_, which is not on
  // the small disk.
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
  // Both tar kinds are checked only by their prefix.
  for (const auto& [line, prefix] : {std::pair{run.lines[0], "Failed to extract tar.gz: "},
                                     std::pair{run.lines[1], "Failed to extract tar.bz2: "}}) {
    ASSERT_TRUE(line.contains("err")) << line;
    EXPECT_TRUE(line["err"].get<std::string>().starts_with(prefix)) << line;
  }
  ASSERT_TRUE(run.lines[2].contains("err")) << run.lines[2];
  // The zip error states the 64 MiB needed, up front.
  EXPECT_TRUE(run.lines[2]["err"].get<std::string>().starts_with(
      "Failed to extract zip: not enough disk space: 64 MiB needed, "))
      << run.lines[2];
  // Nothing is left in the extraction folder after the failures.
  EXPECT_TRUE(archives_empty());
}

TEST_F(SmallDisk, AnInPlaceSaveOnAFullDiskKeepsTheOriginal) {
  // Two hard links make the save write in place.
  const std::string file = on_disk("linked.md");
  std::ofstream(file) << "original text";
  // A second hard link gives the file two names.
  ASSERT_EQ(link(file.c_str(), on_disk("other-name.md").c_str()), 0);
  // 15 MiB of filler leaves about 1 MiB of the 16 MiB free, too little for the 4 MiB content.
  std::ofstream(on_disk("filler"), std::ios::binary) << std::string(15u << 20, 'f');
  const std::string large(4u << 20, 'n');
  const auto full =
      run_bounded({request("write_file_content", {{"path", file}, {"content", large}})},
                  {.seconds = 20, .megabytes = kMemoryBound, .user = {}, .env = {}});
  ASSERT_FALSE(full.timed_out);
  ASSERT_EQ(full.lines.size(), 1u);
  expect_error(full.lines[0], "Failed to write file: No space left on device");
  // The failed write left the original text in place.
  EXPECT_EQ(testing::read_bytes(file), "original text");
  // What fits is still written in place, through both names.
  const auto fits =
      run_bounded({request("write_file_content", {{"path", file}, {"content", "short"}})},
                  {.seconds = 20, .megabytes = kMemoryBound, .user = {}, .env = {}});
  ASSERT_EQ(fits.lines.size(), 1u);
  EXPECT_EQ(fits.lines[0], json::parse(R"({"ok":null})"));
  // Reading through the other name shows the new text, so the file was written in place.
  EXPECT_EQ(testing::read_bytes(on_disk("other-name.md")), "short");
}

}  // namespace
}  // namespace tavin
