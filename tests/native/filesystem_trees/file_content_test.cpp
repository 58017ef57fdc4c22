/*
 * Calls the file content commands directly and checks their results. It covers how bytes are
 * decoded into text, how reads and writes fail, how a file becomes a data URL, and what a write
 * leaves on disk. Each result holds a value or an error whose message is compared as text. Tests
 * that need a size limit or changed ownership run their write through testing::holds_in_child and
 * check the boolean it returns.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "commands/filesystem/data_url.hpp"
#include "commands/filesystem/file_content_commands.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using testing::read_bytes;
using testing::TempFolder;
using namespace std::string_literals;

// The marks FF FE and FE FF select UTF-16 and are dropped, while a UTF-8 mark stays in the text.
// Anything else is read as UTF-8, with ill-formed parts turned into U+FFFD.
TEST(ReadFileContent, ByteOrderMarksAndBadBytes) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // For example, FE FF D8 3D DE 00 is the big-endian pair D83D DE00, which joins to U+1F600 and
  // comes out as F0 9F 98 80. A lone FF or FE is too short for a mark and is one bad byte. In ED
  // A0 80, A0 cannot follow ED, so each byte is replaced alone.
  const Case cases[] = {
      {"", ""},
      {"\xFE\xFF", ""},
      {"\xFF\xFE", ""},
      {"\xFF\xFE\x41\x00\x42"s, "A"},         // odd last byte ignored
      {"\xFE\xFF\xD8\x00"s, "\xEF\xBF\xBD"},  // unpaired high surrogate
      {"\xFF\xFE\x00\xDC\x41\x00"s,
       "\xEF\xBF\xBD"
       "A"},                                              // unpaired low surrogate
      {"\xFE\xFF\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},  // a surrogate pair
      {"\xFF\xFE\xE9\x00"s, "\xC3\xA9"},
      {"\xEF\xBB\xBF\x41", "\xEF\xBB\xBF\x41"},  // a UTF-8 mark stays as U+FEFF
      {"caf\xE9", "caf\xEF\xBF\xBD"},            // a legacy code page byte
      {"\xFF", "\xEF\xBF\xBD"},
      {"\xFE", "\xEF\xBF\xBD"},
      // Maximal ill-formed subparts: a truncated sequence is one replacement, each stray byte one.
      {"a\xE2\x82z", "a\xEF\xBF\xBDz"},
      {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ok \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "ok \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"a\0b"s, "a\0b"s},
      // Bad bytes past long ASCII runs, which are checked many bytes at a time.
      {std::string(37, 'x') + "\xFF" + std::string(40, 'y'),
       std::string(37, 'x') + "\xEF\xBF\xBD" + std::string(40, 'y')},
      {std::string(63, 'x') + "\xC3", std::string(63, 'x') + "\xEF\xBF\xBD"},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    // The same file name is rewritten for every case.
    const std::string path = dir.write("f.txt", c.bytes);
    EXPECT_EQ(read_file_content(path).value(), c.text) << ::testing::PrintToString(c.bytes);
  }
}

TEST(ReadFileContent, FailuresCarryTheSystemText) {
  TempFolder dir;
  EXPECT_EQ(read_file_content(dir / "missing").error().message,
            "Failed to read file: No such file or directory");
  // Reading a folder fails with the system's text for a folder.
  EXPECT_EQ(read_file_content(dir.path()).error().message, "Failed to read file: Is a directory");
  EXPECT_EQ(read_file_base64(dir / "missing.png").error().message,
            "Failed to read file: No such file or directory");
}

TEST(ReadFileBase64, DataUrlWithTheTypeOfTheExtension) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    const char* url;
  };
  // The type follows the last extension, ignoring case. An unknown extension, a name with no dot,
  // and a name that starts with its only dot all give application/octet-stream.
  const Case cases[] = {
      {"photo.JPG", "abc", "data:image/jpeg;base64,YWJj"},
      {"x.png", "", "data:image/png;base64,"},
      {"a.jpeg", "ab", "data:image/jpeg;base64,YWI="},
      {"b.GIF", "a", "data:image/gif;base64,YQ=="},
      {"c.bmp", "\xFF\xFE\xFD", "data:image/bmp;base64,//79"},
      {"d.ico", "", "data:image/x-icon;base64,"},
      {"e.Svg", "", "data:image/svg+xml;base64,"},
      {"f.webp", "", "data:image/webp;base64,"},
      {"g.pdf", "", "data:application/pdf;base64,"},
      {"h.epub", "", "data:application/epub+zip;base64,"},
      {"archive.tar.gz", "", "data:application/octet-stream;base64,"},
      {"README", "", "data:application/octet-stream;base64,"},
      {".png", "", "data:application/octet-stream;base64,"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_file_base64(dir.write(c.name, c.bytes)).value(), c.url) << c.name;
  }
  // 256 bytes are 85 full groups of three plus one byte left. That makes 86 groups of four
  // characters, 344 in all, the last group ending in "==".
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string encoded = encode_base64(all);
  EXPECT_EQ(encoded.size(), 344u);
  EXPECT_EQ(encoded.substr(0, 24), "AAECAwQFBgcICQoLDA0ODxAR");
  EXPECT_EQ(encoded.substr(320), "8PHy8/T19vf4+fr7/P3+/w==");
}

TEST(WriteFileContent, StoresTheBytesExactly) {
  TempFolder dir;
  const std::string path = dir / "new.md";
  ASSERT_TRUE(write_file_content(path, "line\r\nnext").has_value());
  EXPECT_EQ(read_bytes(path), "line\r\nnext");
  // The mark read from a UTF-8 file goes back as its three bytes.
  dir.write("bom.txt", "\xEF\xBB\xBF\x41");
  const std::string text = read_file_content(dir / "bom.txt").value();
  ASSERT_TRUE(write_file_content(dir / "bom.txt", text).has_value());
  EXPECT_EQ(read_bytes(dir / "bom.txt"), "\xEF\xBB\xBF\x41");
  // Text read from UTF-16 is stored as UTF-8 without a mark.
  dir.write("wide.txt", "\xFF\xFE\xE9\x00"s);
  // A UTF-16 read gives UTF-8 text, and writing it back stores UTF-8 without a mark, so E9 00
  // becomes C3 A9.
  ASSERT_TRUE(write_file_content(dir / "wide.txt", read_file_content(dir / "wide.txt").value()));
  EXPECT_EQ(read_bytes(dir / "wide.txt"), "\xC3\xA9");
  // An empty text leaves an empty file.
  ASSERT_TRUE(write_file_content(path, "").has_value());
  EXPECT_EQ(read_bytes(path), "");
}

TEST(WriteFileContent, MissingFolderIsReported) {
  TempFolder dir;
  EXPECT_EQ(write_file_content(dir / "no/such.md", "x").error().message,
            "Failed to write file: No such file or directory");
  EXPECT_EQ(write_file_content(dir.path(), "x").error().message,
            "Failed to write file: Is a directory");
}

TEST(WriteFileContent, KeepsModeLinksAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const std::string path = dir.write("doc.md", "old");
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(write_file_content(path, "new").has_value());
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mode set before the write must survive it.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_bytes(path), "new");

  // Through a link: the target changes and the link stays a link.
  const std::string target = dir.write("real/target.md", "old");
  const std::string link = dir.symlink("real/target.md", "link.md");
  ASSERT_TRUE(write_file_content(link, "via link").has_value());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_bytes(target), "via link");

  // A file with a second hard link is written in place, so both names see the new text.
  const std::string shared = dir.write("shared.md", "old");
  // ::link gives shared.md a second name in the same folder.
  ASSERT_EQ(::link(shared.c_str(), (dir / "other-name.md").c_str()), 0);
  ASSERT_TRUE(write_file_content(shared, "both").has_value());
  EXPECT_EQ(read_bytes(dir / "other-name.md"), "both");

  // A link that leads nowhere creates its target, as a plain write does.
  dir.symlink("made.md", "dangling.md");
  ASSERT_TRUE(write_file_content(dir / "dangling.md", "made").has_value());
  EXPECT_EQ(read_bytes(dir / "made.md"), "made");

  // The listing holds only names the test made, so no temporary file is left after any of the
  // writes.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dangling.md", "doc.md", "link.md", "made.md",
                                             "other-name.md", "real", "shared.md"}));
}

TEST(WriteFileContent, AFailedWriteLeavesTheOldTextWhole) {
  TempFolder dir;
  const std::string old_text(8192, 'o');
  const std::string path = dir.write("doc.md", old_text);
  // The child may write at most 4 KiB per file, so the new text cannot be stored.
  const bool held = testing::holds_in_child(
      dir.path(),
      [&] {
        // Ignoring SIGXFSZ makes a write past the file size limit fail with "File too large"
        // instead of ending the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        const auto result = write_file_content(path, std::string(100000, 'n'));
        return !result && result.error().message == "Failed to write file: File too large";
      },
      [&] { [[maybe_unused]] const int ignored = chown(path.c_str(), 65534, 65534); });
  EXPECT_TRUE(held);
  // The old 8192 bytes stay whole, and the folder still holds one entry, so the failed write left
  // no partial or temporary file.
  EXPECT_EQ(read_bytes(path), old_text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(WriteFileContent, FolderThatCannotTakeATemporaryFileIsWrittenInPlace) {
  TempFolder dir;
  const std::string path = dir.write("locked/doc.md", "old");
  const bool held = testing::holds_in_child(
      dir.path(),
      [&] {
        const auto result = write_file_content(path, "new text");
        return result.has_value() && read_bytes(path) == "new text";
      },
      [&] {
        [[maybe_unused]] const int ignored = chown(path.c_str(), 65534, 65534);
        // Mode 0555 takes write permission from the folder, so no new entry can be made beside
        // doc.md, yet the write must still succeed.
        chmod((dir / "locked").c_str(), 0555);
      });
  EXPECT_TRUE(held);
}

}  // namespace
}  // namespace tavin
