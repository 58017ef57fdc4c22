// The file commands end to end through the command driver: argument keys, replies and
// rejections as the page receives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "../driver/driver_process.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using nlohmann::json;
using testing::read_bytes;
using testing::TempFolder;

// Builds one request line for the driver: a JSON object with the command under "cmd" and its
// arguments under "args", dumped as a single line.
std::string request(const std::string& cmd, const json& args) {
  return json{{"cmd", cmd}, {"args", args}}.dump();
}

// Every reply has one key: "ok" with the command's value, or "err" with the message text.
json ok(const json& value) { return json{{"ok", value}}; }
json err(const std::string& text) { return json{{"err", text}}; }

// Runs all requests through one driver process. The driver must exit with status 0 and answer each
// request with one line. These are EXPECTs, so callers assert the count again before indexing.
std::vector<json> serve(const std::vector<std::string>& requests) {
  auto run = testing::run_driver(requests);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.size(), requests.size());
  return run.lines;
}

// A node is a folder exactly when its children are an array; files pass null. Only a non-folder
// whose extension is the string "zip" is marked as an archive.
json node(const std::string& name, const std::string& path, const json& children,
          const json& extension, bool hidden = false) {
  const bool folder = children.is_array();
  return json{{"name", name},
              {"path", path},
              {"isDirectory", folder},
              {"isArchive", !folder && extension.is_string() && extension == "zip"},
              {"isHidden", hidden},
              {"children", children},
              {"extension", extension}};
}

// Builds one folder with a Markdown file, a text file in a subfolder, an archive, a hidden folder
// and an MP3. It then asks for its tree seven ways and compares each reply with nodes built by
// hand.
TEST(DriverFileCommands, TreesInTheThreeModes) {
  TempFolder dir;
  dir.write("README.md");
  dir.write("docs/intro.txt");
  dir.write("a.zip");
  dir.write(".git/config");
  dir.write("song.mp3");
  const std::string root = dir.path();
  const json readme = node("README.md", dir / "README.md", nullptr, "md");
  const json archive = node("a.zip", dir / "a.zip", nullptr, "zip");
  const json intro = node("intro.txt", dir / "docs/intro.txt", nullptr, "txt");
  // The root node is named after the folder's last path component.
  const std::string name = std::filesystem::path(root).filename();
  const auto lines = serve({
      request("read_directory_tree", {{"path", root}}),
      request("read_directory_tree_filtered", {{"path", root}, {"allowedExtensions", {"MD"}}}),
      request("read_directory_tree_filtered",
              {{"path", root}, {"allowedExtensions", {"md"}}, {"showEmptyFolders", nullptr}}),
      request("read_directory_tree_filtered",
              {{"path", root}, {"allowedExtensions", {"md"}}, {"showEmptyFolders", true}}),
      request("read_directory_tree_with_hidden",
              {{"path", root}, {"allowedExtensions", {"md"}}, {"showEmptyFolders", false}}),
      request("read_directory_tree_filtered",
              {{"path", root}, {"allowedExtensions", {"md"}}, {"showEmptyFolders", "yes"}}),
      request("read_directory_tree_with_hidden", {{"path", root}, {"allowedExtensions", {1}}}),
  });
  ASSERT_EQ(lines.size(), 7u);
  // With no filter, the reply lists a.zip, docs and README.md in that order. song.mp3 and the
  // hidden .git are left out.
  EXPECT_EQ(lines[0],
            ok(node(name, root,
                    {archive, node("docs", dir / "docs", json::array({intro}), nullptr), readme},
                    nullptr)));
  // The filter "MD" still matches README.md, and a.zip stays although no filter names zip. docs
  // drops out because nothing in it matches.
  EXPECT_EQ(lines[1], ok(node(name, root, {archive, readme}, nullptr)));
  // A null showEmptyFolders gives the same reply as leaving the key out.
  EXPECT_EQ(lines[2], lines[1]);
  // With showEmptyFolders true, docs stays as a folder with an empty children list.
  EXPECT_EQ(lines[3], ok(node(name, root,
                              {archive, node("docs", dir / "docs", json::array(), nullptr), readme},
                              nullptr)));
  const json hidden_intro = node("intro.txt", dir / "docs/intro.txt", nullptr, "txt", true);
  // The hidden mode adds .git with its config file, whose extension is null, although the filter
  // names only md.
  EXPECT_EQ(
      lines[4],
      ok(node(
          name, root,
          {node(".git", dir / ".git",
                json::array({node("config", dir / ".git/config", nullptr, nullptr, true)}), nullptr,
                true),
           archive, node("docs", dir / "docs", json::array({hidden_intro}), nullptr, true), readme},
          nullptr)));
  // A value of the wrong type is refused with a message naming the key, the command and the type
  // found.
  EXPECT_EQ(lines[5], err("invalid args `showEmptyFolders` for command "
                          "`read_directory_tree_filtered`: invalid type: string \"yes\", expected "
                          "a boolean"));
  // An extension given as a number is refused too; only the presence of an error is checked.
  EXPECT_TRUE(lines[6].contains("err")) << lines[6];
}

TEST(DriverFileCommands, TreeRejections) {
  TempFolder dir;
  const std::string file = dir.write("a.md");
  const auto lines = serve({
      request("read_directory_tree", {{"path", dir / "missing"}}),
      request("read_directory_tree", {{"path", file}}),
      request("read_directory_tree", {{"path", "/"}}),
      request("read_directory_tree_with_hidden",
              {{"path", dir.path() + std::string(1, '\0')}, {"allowedExtensions", json::array()}}),
  });
  EXPECT_EQ(lines,
            (std::vector<json>{err("Directory does not exist"), err("Path is not a directory"),
                               err("Failed to build tree"), err("Directory does not exist")}));
}

TEST(DriverFileCommands, ReadWriteAndDataUrls) {
  TempFolder dir;
  dir.write("wide.txt", std::string("\xFF\xFE\x41\x00\x42", 5));
  dir.write("logo.PNG", "abc");
  const auto lines = serve({
      request("write_file_content", {{"path", dir / "notes.md"}, {"content", "h\u00e9\r\n"}}),
      request("read_file_content", {{"path", dir / "notes.md"}, {"extra", 1}}),
      request("read_file_content", {{"path", dir / "wide.txt"}}),
      request("read_file_base64", {{"path", dir / "logo.PNG"}}),
      request("read_file_content", {{"path", dir / "missing"}}),
      request("write_file_content", {{"path", dir / "no/such.md"}, {"content", "x"}}),
      request("write_file_content", {{"path", dir / "notes.md"}}),
  });
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], ok(nullptr));
  // The unknown key "extra" is ignored, and the text comes back exactly as written, carriage
  // return included.
  EXPECT_EQ(lines[1], ok("h\u00e9\r\n"));
  // On disk, é is its two UTF-8 bytes and the line end stays CRLF.
  EXPECT_EQ(read_bytes(dir / "notes.md"), "h\xC3\xA9\r\n");
  // wide.txt starts with the little-endian UTF-16 mark, so 41 00 reads as "A" and the odd last
  // byte is dropped.
  EXPECT_EQ(lines[2], ok("A"));
  // The type comes from the extension whatever its case, so logo.PNG is image/png; "abc" encodes
  // as "YWJj".
  EXPECT_EQ(lines[3], ok("data:image/png;base64,YWJj"));
  EXPECT_EQ(lines[4], err("Failed to read file: No such file or directory"));
  EXPECT_EQ(lines[5], err("Failed to write file: No such file or directory"));
  // A missing required key is refused with the key and the command named.
  EXPECT_EQ(lines[6], err("invalid args `content` for command `write_file_content`: command "
                          "write_file_content missing required key content"));
}

// What tells a U+FFFD read from a file that holds one from one that stands for bytes it replaced.
TEST(DriverFileCommands, TellsAFileOfUtf8FromOneWhoseReadReplacedBytes) {
  TempFolder dir;
  // written.txt holds a real U+FFFD. latin1.txt holds the byte E9, which is no UTF-8 and reads as
  // U+FFFD too, followed by a real one.
  dir.write("written.txt", "a \xEF\xBF\xBD b");
  dir.write("latin1.txt", "caf\xE9 \xEF\xBF\xBD");
  dir.write("marked.txt", "\xEF\xBB\xBF\xEF\xBF\xBD");
  dir.write("wide.txt", std::string("\xFF\xFE\xFD\xFF", 4));
  dir.write("surrogate.txt", "\xED\xA0\x80");
  const auto lines = serve({
      request("read_file_content", {{"path", dir / "written.txt"}}),
      request("file_is_utf8", {{"path", dir / "written.txt"}}),
      request("read_file_content", {{"path", dir / "latin1.txt"}}),
      request("file_is_utf8", {{"path", dir / "latin1.txt"}}),
      request("file_is_utf8", {{"path", dir / "marked.txt"}}),
      request("file_is_utf8", {{"path", dir / "wide.txt"}}),
      request("file_is_utf8", {{"path", dir / "surrogate.txt"}}),
      request("file_is_utf8", {{"path", dir / "missing"}}),
      request("file_is_utf8", {{"path", dir.path()}}),
  });
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], ok("a \uFFFD b"));
  EXPECT_EQ(lines[1], ok(true));
  EXPECT_EQ(lines[2], ok("caf\uFFFD \uFFFD"));
  // The reads show U+FFFD in both files; only file_is_utf8 separates the file of valid UTF-8 from
  // the one whose read replaced a byte.
  EXPECT_EQ(lines[3], ok(false));
  // A UTF-8 mark before valid text still counts as UTF-8.
  EXPECT_EQ(lines[4], ok(true));
  // UTF-16 is read as text but its bytes are no UTF-8: a save would not write them back.
  EXPECT_EQ(lines[5], ok(false));
  // ED A0 80 encodes a surrogate, which is not valid UTF-8.
  EXPECT_EQ(lines[6], ok(false));
  EXPECT_EQ(lines[7], err("Failed to read file: No such file or directory"));
  // A folder cannot be read, so the check fails rather than answering false.
  EXPECT_EQ(lines[8].contains("err"), true);
}

TEST(DriverFileCommands, ADataUrlReadRefusesAFileOverTheSizeAskedForByItsSize) {
  TempFolder dir;
  const std::string big = dir.write("big.png");
  // truncate extends the empty file with zero bytes to 3 << 20 bytes, that is 3 MiB.
  ASSERT_EQ(truncate(big.c_str(), off_t(3) << 20), 0);
  const auto lines = serve({
      request("read_file_base64", {{"path", big}, {"maxBytes", 1 << 20}}),
      request("read_file_base64", {{"path", big}, {"maxBytes", 3 << 20}}),
      request("read_file_base64", {{"path", big}, {"maxBytes", 1e15}}),
      request("read_file_base64", {{"path", big}, {"maxBytes", -1}}),
      request("read_file_base64", {{"path", big}, {"maxBytes", "1"}}),
  });
  ASSERT_EQ(lines.size(), 5u);
  // 1 << 20 is 1 MiB, below the 3 MiB file, so the read is refused and the message names both
  // sizes.
  EXPECT_EQ(lines[0],
            err("Failed to read file: the file is too large (3 MiB; files up to 1 MiB are "
                "opened)"));
  // Up to the size asked for, and above the read's own limit, as without it.
  const std::string url = "data:image/png;base64," + std::string(4 << 20, 'A');
  // A file exactly the size asked for is read. 3 MiB of zero bytes is 1048576 groups of three,
  // each encoding as "AAAA", so the body is 4 << 20 letters A.
  EXPECT_EQ(lines[1], ok(url));
  EXPECT_EQ(lines[2], ok(url));
  // A negative limit refuses the file, and the message shows it as 0 KiB.
  EXPECT_EQ(lines[3],
            err("Failed to read file: the file is too large (3 MiB; files up to 0 KiB are "
                "opened)"));
  // The limit is read as a floating-point number, which is why 1e15 is taken and a string is
  // refused.
  EXPECT_EQ(lines[4], err("invalid args `maxBytes` for command `read_file_base64`: invalid type: "
                          "string \"1\", expected f64"));
}

TEST(DriverFileCommands, TreeOperationsSpeakSpanish) {
  TempFolder dir;
  const auto lines = serve({
      request("create_directory", {{"path", dir / "docs"}}),
      request("create_directory", {{"path", dir / "docs"}}),
      request("create_directory", {{"path", dir / "a/b"}}),
      request("create_file", {{"path", dir / "docs/a.md"}}),
      request("create_file", {{"path", dir / "docs/a.md"}}),
      request("create_file", {{"path", dir / "none/a.md"}}),
      request("rename_path", {{"oldPath", dir / "docs/a.md"}, {"newPath", dir / "docs/b.md"}}),
      request("rename_path", {{"oldPath", dir / "docs/a.md"}, {"newPath", dir / "docs/c.md"}}),
      request("rename_path", {{"oldPath", dir / "docs"}, {"newPath", dir / "docs/b.md"}}),
      request("rename_path", {{"oldPath", dir / "docs/b.md"}}),
      request("delete_path", {{"path", dir / "docs"}}),
      request("delete_path", {{"path", dir / "docs"}}),
  });
  // Checks found before touching the disk give fixed texts, while system failures carry the system
  // text. create_directory makes one level only, so a/b fails. docs cannot move to docs/b.md
  // because that name is taken. delete_path removes docs with b.md still inside.
  EXPECT_EQ(lines, (std::vector<json>{
                       ok(nullptr),
                       err("Ya existe una carpeta con ese nombre"),
                       err("Error al crear carpeta: No such file or directory"),
                       ok(nullptr),
                       err("Ya existe un archivo con ese nombre"),
                       err("El directorio padre no existe"),
                       ok(nullptr),
                       err("La ruta original no existe"),
                       err("Ya existe un elemento con ese nombre"),
                       err("invalid args `newPath` for command `rename_path`: command "
                           "rename_path missing required key newPath"),
                       ok(nullptr),
                       err("La ruta no existe"),
                   }));
  // The folder is gone after the first delete, so the second one finds nothing.
  EXPECT_FALSE(std::filesystem::exists(dir / "docs"));
}

}  // namespace
}  // namespace tavin
