/*
 * Calls unpack_archive directly on .tar.gz, .tgz and .tar.bz2 archives built by write_tar,
 * extracting into a fresh out folder under the scratch folder. The tests pin down how entries are
 * placed: names are made relative, climbing ones are skipped and special files dropped. Times,
 * links and hard links are kept, and nothing is written through a link that leads out of the
 * folder. They also fix the error texts for damaged streams and for files that cannot be opened,
 * each starting with the kind named in Kind::prefix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "commands/filesystem/archive_unpack.hpp"
#include "scratch.hpp"
#include "tar_builder.hpp"
#include "zip_builder.hpp"

namespace tavin::testing {
namespace {

struct Kind {
  TarKind kind;
  const char* name;    // archive file name
  const char* prefix;  // the kind in messages
};
// .tgz is reported with the same tar.gz prefix as .tar.gz, so messages name the compression kind
// rather than the exact file suffix.
constexpr Kind kKinds[] = {{TarKind::kGzip, "a.tar.gz", "tar.gz"},
                           {TarKind::kGzip, "a.tgz", "tar.gz"},
                           {TarKind::kBzip2, "a.tar.bz2", "tar.bz2"}};

class TarUnpack : public ScratchTest {
 protected:
  // Each test starts with an empty out folder. Loops call reset_out again so that one case's files
  // never satisfy the next case's checks.
  void SetUp() override { reset_out(); }
  void reset_out() {
    out_ = path("out");
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
  }
  // The archive is written beside out_ under the kind's file name, and that same name is passed as
  // unpack_archive's second argument.
  std::expected<void, std::string> unpack(const Kind& k, const std::vector<TarItem>& items) {
    write_tar(path(k.name), items, k.kind);
    return unpack_archive(path(k.name), k.name, out_);
  }
  std::string out(const std::string& name) const { return out_ + "/" + name; }
  std::string out_;
};

TEST_F(TarUnpack, NamesAreCleanedAndClimbingEntriesSkipped) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    reset_out();
    // Expected outcome per entry: the two climbing names are skipped without failing, and the
    // leading slash and ./ parts are dropped. The 100000-byte file checks that a long body comes
    // through whole, and the device and fifo are not made.
    auto result = unpack(k, {{.name = "../evil.txt", .data = "evil"},
                             {.name = "docs/../../evil2.txt", .data = "evil"},
                             {.name = "/abs/a.txt", .data = "abs"},
                             {.name = "./d/./e.txt", .data = "e"},
                             {.name = "plain.txt", .data = std::string(100000, 'p')},
                             {.name = "dev", .type = AE_IFCHR},
                             {.name = "fifo", .type = AE_IFIFO}});
    ASSERT_TRUE(result.has_value()) << result.error();
    // Climbing entries would land in the scratch folder: ../evil.txt from out is scratch/evil.txt,
    // and docs/../../evil2.txt goes back to out and then up to scratch/evil2.txt.
    EXPECT_FALSE(exists(path("evil.txt")));
    EXPECT_FALSE(exists(path("evil2.txt")));
    EXPECT_FALSE(exists(out("evil.txt")));
    EXPECT_EQ(read_bytes(out("abs/a.txt")), "abs");
    EXPECT_EQ(read_bytes(out("d/e.txt")), "e");
    EXPECT_EQ(read_bytes(out("plain.txt")), std::string(100000, 'p'));
    EXPECT_FALSE(exists(out("dev")));
    EXPECT_FALSE(exists(out("fifo")));
  }
}

TEST_F(TarUnpack, TimesLinksAndFoldersAfterFiles) {
  const Kind& k = kKinds[0];
  // The folder entry comes first with its own time, and then a file is written into it. The hard
  // link to dir/f.txt must share its inode, while the one to ../outside is skipped. via is a link
  // to dir that a later entry writes through, which stays inside the folder.
  auto result = unpack(k, {{.name = "dir/", .type = AE_IFDIR, .mtime = 1500000000, .mode = 0755},
                           {.name = "dir/f.txt", .data = "f", .mtime = 1400000000},
                           {.name = "dir/link", .type = AE_IFLNK, .link = "f.txt"},
                           {.name = "hard.txt", .link = "dir/f.txt", .hardlink = true},
                           {.name = "skipped", .link = "../outside", .hardlink = true},
                           {.name = "via", .type = AE_IFLNK, .link = "dir"},
                           {.name = "via/g.txt", .data = "g"}});
  ASSERT_TRUE(result.has_value()) << result.error();
  struct stat st {};
  ASSERT_EQ(::stat(out("dir/f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1400000000);
  // The folder's time survives the files written into it after its entry.
  ASSERT_EQ(::stat(out("dir").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1500000000);
  EXPECT_EQ(std::filesystem::read_symlink(out("dir/link")), "f.txt");
  EXPECT_EQ(read_bytes(out("hard.txt")), "f");
  EXPECT_TRUE(std::filesystem::equivalent(out("hard.txt"), out("dir/f.txt")));
  EXPECT_FALSE(exists(out("skipped")));
  // via/g.txt went through the via link into dir, so it shows up there.
  EXPECT_EQ(read_bytes(out("dir/g.txt")), "g");
}

TEST_F(TarUnpack, NothingIsWrittenThroughALinkLeadingOutside) {
  const std::string outside = path("outside");
  std::filesystem::create_directories(outside);
  write_bytes(outside + "/victim.txt", "keep");
  // Each case first makes a link pointing out of out_ (absolute, .., or to a file outside) and
  // then tries to use it: writing a file under it, making a folder over it, or hard-linking to it.
  struct Case {
    std::vector<TarItem> items;
  } cases[] = {
      {{{.name = "away", .type = AE_IFLNK, .link = outside},
        {.name = "away/pwned.txt", .data = "x"}}},
      {{{.name = "up", .type = AE_IFLNK, .link = ".."}, {.name = "up/pwned.txt", .data = "x"}}},
      {{{.name = "away", .type = AE_IFLNK, .link = outside},
        {.name = "away/", .type = AE_IFDIR, .mode = 0700}}},
      {{{.name = "away", .type = AE_IFLNK, .link = outside + "/victim.txt"},
        {.name = "hard", .link = "away", .hardlink = true}}},
  };
  for (const Kind& k : kKinds) {
    for (const Case& c : cases) {
      reset_out();
      auto result = unpack(k, c.items);
      // Unlike climbing names, these cases fail the whole unpack, with the kind's prefix.
      ASSERT_FALSE(result.has_value());
      EXPECT_TRUE(result.error().starts_with(std::string("Failed to extract ") + k.prefix + ": "))
          << result.error();
      EXPECT_FALSE(exists(outside + "/pwned.txt"));
      EXPECT_FALSE(exists(path("pwned.txt")));
      EXPECT_EQ(read_bytes(outside + "/victim.txt"), "keep");
      struct stat st {};
      ASSERT_EQ(::stat(outside.c_str(), &st), 0);
      // The folder entry with mode 0700 would have changed outside's mode had it gone through the
      // link; it keeps the 0755 it had before.
      EXPECT_EQ(st.st_mode & 07777, 0755u);
    }
  }
  // A link that leads outside is itself made; only writing through it fails.
  reset_out();
  // The second entry has the link's own name, so it replaces the link rather than writing into
  // outside.
  ASSERT_TRUE(unpack(kKinds[0], {{.name = "away", .type = AE_IFLNK, .link = outside},
                                 {.name = "away", .data = "replaced"}})
                  .has_value());
  EXPECT_EQ(read_bytes(out("away")), "replaced");
  EXPECT_TRUE(std::filesystem::is_directory(outside));
}

TEST_F(TarUnpack, DamagedStreamsFailAsUnpacking) {
  // A fixed seed keeps the noise, and so every damaged archive, the same on each run. Random bytes
  // barely compress, so the compressed stream is about as long as the tar.
  std::mt19937 rng(5);
  std::string noise(50000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  write_tar(path("plain.tar"), {{.name = "a.txt", .data = noise}}, TarKind::kNone);
  const std::string tar = read_bytes(path("plain.tar"));
  std::string broken_gz = gzip(tar);
  broken_gz[broken_gz.size() / 2] ^= 0x5a;
  broken_gz[broken_gz.size() / 2 + 1] ^= 0x5a;
  const std::string bz = bzip2(tar);
  struct Case {
    const char* file;
    std::string bytes;
    const char* message_start;
  } cases[] = {
      {"x.tar.gz", tar, "Failed to extract tar.gz: "},  // not gzip at all
      {"x.tar.gz", broken_gz, "Failed to extract tar.gz: "},
      {"x.tgz", gzip(tar).substr(0, gzip(tar).size() / 2),
       "Failed to extract tar.gz: unexpected end of gzip stream"},
      {"x.tar.bz2", bz.substr(0, bz.size() / 2), "Failed to extract tar.bz2: "},
      {"x.tar.bz2", gzip(tar), "Failed to extract tar.bz2: "},
      {"x.tar.gz", gzip("this is not a tar archive, only text"), "Failed to extract tar.gz: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    reset_out();
    write_bytes(path(c.file), c.bytes);
    // Each case must fail and is checked by the start of its message; for the truncated .tgz the
    // reason is part of that expected start.
    auto result = unpack_archive(path(c.file), c.file, out_);
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().starts_with(c.message_start)) << result.error();
  }
  // Only the first gzip member is read: a second one with more entries is never seen.
  write_tar(path("second.tar"), {{.name = "b.txt", .data = "b"}}, TarKind::kNone);
  // 512 bytes of header plus 50000 bytes of data padded to whole 512-byte blocks: 50000 / 512
  // rounds up to 98 blocks, and 98 × 512 = 50176.
  std::string first = tar.substr(0, 512 + 50176);  // a.txt without the end blocks
  write_bytes(path("two.tar.gz"), gzip(first) + gzip(read_bytes(path("second.tar"))));
  reset_out();
  // Only which files appear is checked; the result itself is not asserted.
  auto two = unpack_archive(path("two.tar.gz"), "two.tar.gz", out_);
  EXPECT_TRUE(exists(out("a.txt")));
  EXPECT_FALSE(exists(out("b.txt")));
  (void)two;
}

TEST_F(TarUnpack, OpeningFailures) {
  // Open errors append the system's reason to the kind, and a folder named like an archive fails
  // at open too.
  auto missing = unpack_archive(path("none.tar.gz"), "none.tar.gz", out_);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "Cannot open tar.gz: No such file or directory");
  std::filesystem::create_directories(path("d.tar.bz2"));
  auto folder = unpack_archive(path("d.tar.bz2"), "d.tar.bz2", out_);
  ASSERT_FALSE(folder.has_value());
  EXPECT_EQ(folder.error(), "Cannot open tar.bz2: Is a directory");
  // x.tar is never created: the name alone is refused before any open is tried, so no "Cannot
  // open" text appears.
  EXPECT_EQ(unpack_archive(path("x.tar"), "x.tar", out_).error(), "Unsupported archive format");
}

}  // namespace
}  // namespace tavin::testing
