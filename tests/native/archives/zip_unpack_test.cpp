/*
 * Calls unpack_archive on zip files built by make_zip and on checked-in fixtures from other tools,
 * extracting into an out folder under the scratch folder. The tests cover each compression method,
 * ZIP64 and data descriptor layouts, and bytes in front of the archive. They also cover per-entry
 * failures whose messages name the entry, damaged containers, names that leave the folder, links,
 * repeated names, and names without the UTF-8 flag. Unlike tar unpacking, a name or link that
 * would leave the folder fails the whole extraction with an error instead of being skipped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "commands/filesystem/archive_unpack.hpp"
#include "scratch.hpp"
#include "zip_builder.hpp"

namespace tavin::testing {
namespace {

// Deterministic text built from a few words with an occasional random byte, so it compresses well
// without being uniform. The loop overshoots, and resize trims it to exactly size bytes.
std::string sample_text(std::size_t size, unsigned seed = 1) {
  std::mt19937 rng(seed);
  const std::string words[] = {"alpha ", "beta ", "gamma\n", "delta ", "archive ", "zip\n"};
  std::string out;
  while (out.size() < size) {
    out += words[rng() % 6];
    if (rng() % 7 == 0) out.push_back(static_cast<char>(rng()));
  }
  out.resize(size);
  return out;
}

// Fixtures are read from the source tree, found through the TAVIN_SOURCE_DIR macro.
std::string fixture(const std::string& name) {
  return std::string(TAVIN_SOURCE_DIR) + "/tests/native/archives/fixtures/" + name;
}

class ZipUnpack : public ScratchTest {
 protected:
  void SetUp() override {
    out_ = path("out");
    std::filesystem::create_directories(out_);
  }

  // Every call rewrites the same a.zip, so only the latest items are on disk. out_ is not cleared
  // here, so files from earlier calls in the same test stay.
  std::expected<void, std::string> unpack_items(const std::vector<ZipItem>& items,
                                                bool zip64_end = false,
                                                const std::string& prefix = "") {
    const std::string zip = path("a.zip");
    write_bytes(zip, make_zip(items, zip64_end, prefix));
    return unpack_archive(zip, "a.zip", out_);
  }

  std::string out(const std::string& name) const { return out_ + "/" + name; }

  std::string out_;
};

TEST_F(ZipUnpack, EveryMethodDecodes) {
  // Each method gets a large entry and an empty one, checking both a long stream and a zero-length
  // one.
  const std::string data = sample_text(300000);
  struct Case {
    std::uint16_t method;
    bool lzma_end_marker;
  } cases[] = {{0, false},  {8, false},  {12, false}, {14, true},
               {14, false}, {93, false}, {95, false}};
  // Method 14 appears twice, to cover streams with and without the end marker.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    ZipItem item{.name = "dir/file.txt", .data = data, .method = c.method};
    item.lzma_end_marker = c.lzma_end_marker;
    ZipItem empty{.name = "empty.txt", .data = "", .method = c.method};
    ASSERT_TRUE(unpack_items({item, empty}).has_value());
    EXPECT_EQ(read_bytes(out("dir/file.txt")), data);
    EXPECT_TRUE(exists(out("empty.txt")));
    EXPECT_EQ(read_bytes(out("empty.txt")), "");
  }
}

TEST_F(ZipUnpack, AnLzmaDictionaryLargerThanTheEntryIsNotAllocated) {
  // A header may ask for 4 GiB; the entry's own size is all the stream can use.
  const std::string data = sample_text(70000, 3);
  std::string body = zip_lzma(data, true);
  // The five property bytes start at offset 4, after the two version bytes and the two-byte size.
  // Bytes 5 to 8 are the last four of them, and setting them all to 0xff makes the 4 GiB request
  // described above.
  for (int i = 5; i < 9; ++i) body[i] = '\xff';
  ZipItem item{.name = "a.txt", .data = data, .method = 14, .compressed = body};
  ASSERT_TRUE(unpack_items({item}).has_value());
  EXPECT_EQ(read_bytes(out("a.txt")), data);
}

TEST_F(ZipUnpack, ArchivesFromOtherTools) {
  // Written by other zip tools: each entry's CRC-32 is checked on the way.
  ASSERT_TRUE(unpack_archive(fixture("deflate64.zip"), "deflate64.zip", out_).has_value());
  EXPECT_EQ(std::filesystem::file_size(out("long.bin")), 213000u);
  EXPECT_EQ(read_bytes(out("small.txt")), "small text\n");
  // The fixture really needs Deflate64: read as plain deflate, it fails.
  std::string as_deflate = read_bytes(fixture("deflate64.zip"));
  // In a local header starting at byte 0, offset 8 is the method field (after the 4-byte
  // signature, version and flags); setting it to 8 relabels the first entry as plain deflate.
  as_deflate[8] = 8;
  // In the central entry the method sits at offset 10, after the extra two-byte version-made-by
  // field, so both headers of the first entry are changed.
  as_deflate[as_deflate.find("PK\x01\x02") + 10] = 8;
  write_bytes(path("as-deflate.zip"), as_deflate);
  // Only the failure matters here, so the target folder path("x") is never checked.
  EXPECT_FALSE(unpack_archive(path("as-deflate.zip"), "as-deflate.zip", path("x")).has_value());

  // The folder is emptied between fixtures because both deflate64.zip and lzma.zip hold long.bin.
  std::filesystem::remove_all(out_);
  std::filesystem::create_directories(out_);
  ASSERT_TRUE(unpack_archive(fixture("lzma.zip"), "lzma.zip", out_).has_value());
  EXPECT_EQ(std::filesystem::file_size(out("long.bin")), 213000u);

  std::filesystem::remove_all(out_);
  std::filesystem::create_directories(out_);
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "streamed line\n";
  // The streamed fixture's entry is expected under the name "-".
  ASSERT_TRUE(unpack_archive(fixture("streamed.zip"), "s.zip", out_).has_value());
  EXPECT_EQ(read_bytes(out("-")), lines);

  // zip64.zip holds the same 1000 lines as the streamed fixture, under lines.txt.
  ASSERT_TRUE(unpack_archive(fixture("zip64.zip"), "z.zip", out_).has_value());
  EXPECT_EQ(read_bytes(out("lines.txt")), lines);
  EXPECT_EQ(read_bytes(out("small.txt")), "small text\n");
}

TEST_F(ZipUnpack, Zip64RecordsAndDataDescriptors) {
  const std::string data = sample_text(5000, 2);
  struct Case {
    bool zip64;
    bool descriptor;
    bool zip64_end;
  } cases[] = {{true, false, true}, {false, true, false}, {true, true, true}, {true, false, false}};
  // The cases are: ZIP64 extras with a ZIP64 end record, descriptors alone, both together, and
  // ZIP64 extras with only a plain end record.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zip64 << c.descriptor << c.zip64_end);
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    ZipItem a{
        .name = "a.txt", .data = data, .method = 8, .descriptor = c.descriptor, .zip64 = c.zip64};
    ZipItem b{
        .name = "b.txt", .data = "bee", .method = 0, .descriptor = c.descriptor, .zip64 = c.zip64};
    // a is deflated and b is stored, so descriptors are checked after both a compressed and a
    // stored body.
    ASSERT_TRUE(unpack_items({a, b}, c.zip64_end).has_value());
    EXPECT_EQ(read_bytes(out("a.txt")), data);
    EXPECT_EQ(read_bytes(out("b.txt")), "bee");
  }
}

TEST_F(ZipUnpack, DataInFrontOfTheArchiveIsSkipped) {
  // The recorded offsets ignore the 1000 '#' bytes, so the reader must still locate each entry
  // behind them.
  ASSERT_TRUE(
      unpack_items({{.name = "a.txt", .data = "hello", .method = 8}}, false, std::string(1000, '#'))
          .has_value());
  EXPECT_EQ(read_bytes(out("a.txt")), "hello");
}

TEST_F(ZipUnpack, EntryFailuresNameTheEntry) {
  // Two bytes in the middle of a real deflate stream are flipped, so decoding breaks somewhere
  // inside. Which error comes out depends on those bytes, so only the prefix is checked below.
  std::string corrupt = raw_deflate(sample_text(20000));
  corrupt[corrupt.size() / 2] ^= 0x55;
  corrupt[corrupt.size() / 2 + 1] ^= 0x55;
  struct Case {
    ZipItem item;
    std::string message;
  } cases[] = {
      {{.name = "a.txt", .data = "hello", .method = 8, .crc = 1234},
       "Failed to extract zip: a.txt: CRC-32 checksum mismatch"},
      {{.name = "e.txt", .data = "x", .extra_flags = 1},
       "Failed to extract zip: e.txt: encrypted entries are not supported"},
      {{.name = "aes.txt", .data = "x", .method = 99, .compressed = "xxxxxxxx"},
       "Failed to extract zip: aes.txt: encrypted entries are not supported"},
      {{.name = "p.txt", .data = "x", .method = 98, .compressed = "x"},
       "Failed to extract zip: p.txt: unsupported compression method 98"},
      {{.name = "t.txt",
        .data = "hello world",
        .method = 8,
        .compressed = raw_deflate("hello world").substr(0, 4)},
       "Failed to extract zip: t.txt: unexpected end of compressed data"},
      {{.name = "s.txt", .data = "short", .method = 0, .compressed = "shor"},
       "Failed to extract zip: s.txt: less data than the entry's recorded size"},
      {{.name = "l.txt", .data = "short", .method = 0, .compressed = "shorter"},
       "Failed to extract zip: l.txt: more data than the entry's recorded size"},
  };
  // Expected per case: a wrong stored CRC, then flag bit 0 and method 99 both reported as
  // encryption, then method 98 as unknown. Next comes a deflate stream cut to 4 bytes. Last,
  // stored bodies of 4 and 7 bytes where the headers record 5 ("short"), giving less and more data
  // than recorded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.name);
    // Each case is a one-entry archive, so the message names that entry.
    auto result = unpack_items({c.item});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), c.message);
  }
  auto result = unpack_items(
      {{.name = "c.txt", .data = sample_text(20000), .method = 8, .compressed = corrupt}});
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().starts_with("Failed to extract zip: c.txt: ")) << result.error();
}

TEST_F(ZipUnpack, DamagedContainersAreInvalid) {
  const std::string good = make_zip({{.name = "a.txt", .data = "hello"}});
  // The cases are: empty, plain text, the last 10 bytes cut so the 22-byte end record is
  // incomplete, and everything after the first 10 bytes replaced so no directory or end record
  // remains.
  const std::string cases[] = {
      "", "just some text that is not an archive at all",
      good.substr(0, good.size() - 10),                         // end record cut
      good.substr(0, 10) + std::string(good.size() - 10, 'x'),  // directory gone
  };
  for (const std::string& bytes : cases) {
    write_bytes(path("bad.zip"), bytes);
    auto result = unpack_archive(path("bad.zip"), "bad.zip", out_);
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().starts_with("Invalid zip: ")) << result.error();
  }
  // A sound directory pointing at a local header that is not there.
  std::string moved = good;
  // Changing the first byte spoils the local header signature while the directory still points at
  // offset 0, so the failure is reported for the entry.
  moved[0] = 'X';
  write_bytes(path("bad.zip"), moved);
  auto result = unpack_archive(path("bad.zip"), "bad.zip", out_);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Failed to extract zip: a.txt: invalid local file header");
}

TEST_F(ZipUnpack, OpeningFailures) {
  auto missing = unpack_archive(path("none.zip"), "none.zip", out_);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "Cannot open zip: No such file or directory");
  std::filesystem::create_directories(path("folder.zip"));
  auto folder = unpack_archive(path("folder.zip"), "folder.zip", out_);
  ASSERT_FALSE(folder.has_value());
  EXPECT_EQ(folder.error(), "Cannot open zip: Is a directory");
}

TEST_F(ZipUnpack, NamesThatLeaveTheFolderFailTheExtraction) {
  struct Case {
    std::string name;
    std::string message;
  } cases[] = {
      {"../evil.txt", "Failed to extract zip: entry name leaves the folder: ../evil.txt"},
      {"a/../../evil.txt", "Failed to extract zip: entry name leaves the folder: a/../../evil.txt"},
      {"/evil.txt", "Failed to extract zip: absolute entry name: /evil.txt"},
      {std::string("evil\0.txt", 9), "Failed to extract zip: entry name holds a NUL character"},
  };
  // The NUL case builds a 9-byte name with an embedded zero through the length constructor; its
  // message does not repeat the name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A valid first entry shows that later entries are checked too, and a bad one still fails the
    // whole call.
    auto result = unpack_items({{.name = "first.txt", .data = "1"}, {.name = c.name, .data = "x"}});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), c.message);
    EXPECT_FALSE(exists(path("evil.txt")));
    // For the absolute name, the check looks at the filesystem root itself.
    EXPECT_FALSE(exists("/evil.txt"));
  }
}

TEST_F(ZipUnpack, DotPartsThatStayInsideAreResolved) {
  // Each name stays inside after resolving: a/../b.txt becomes b.txt, ./c/./d.txt becomes c/d.txt,
  // and e/f/../g.txt becomes e/g.txt.
  ASSERT_TRUE(unpack_items({{.name = "a/../b.txt", .data = "b"},
                            {.name = "./c/./d.txt", .data = "d"},
                            {.name = "e/", .data = ""},
                            {.name = "e/f/../g.txt", .data = "g"}})
                  .has_value());
  EXPECT_EQ(read_bytes(out("b.txt")), "b");
  EXPECT_EQ(read_bytes(out("c/d.txt")), "d");
  EXPECT_EQ(read_bytes(out("e/g.txt")), "g");
}

TEST_F(ZipUnpack, LinksAreMadeAndNothingIsWrittenThroughOneLeadingOutside) {
  const std::string outside = path("outside");
  std::filesystem::create_directories(outside);
  // A stored entry with this mode becomes a symlink whose target is the entry's data.
  const std::uint32_t link = S_IFLNK | 0777;

  // A link inside, written through; a link outside, only made.
  ASSERT_TRUE(unpack_items({{.name = "sub/", .data = ""},
                            {.name = "in", .data = "sub", .unix_mode = link},
                            {.name = "in/f.txt", .data = "through"},
                            {.name = "away", .data = outside, .unix_mode = link}})
                  .has_value());
  EXPECT_EQ(read_bytes(out("sub/f.txt")), "through");
  EXPECT_EQ(std::filesystem::read_symlink(out("away")), outside);

  struct Case {
    std::vector<ZipItem> items;
  } cases[] = {
      {{{.name = "away", .data = outside, .unix_mode = link},
        {.name = "away/pwned.txt", .data = "x"}}},
      {{{.name = "up", .data = "..", .unix_mode = link}, {.name = "up/pwned.txt", .data = "x"}}},
      {{{.name = "d/", .data = ""},
        {.name = "d/hop", .data = "../..", .unix_mode = link},
        {.name = "d/hop/pwned.txt", .data = "x"}}},
      {{{.name = "away", .data = outside, .unix_mode = link}, {.name = "away/deep/", .data = ""}}},
  };
  // The cases are: writing under an absolute link, writing under a link to .., writing under
  // d/hop, whose target ../.. resolves from out/d to out_'s parent, and creating a folder under a
  // link outside. Each must fail with a message naming the entry.
  for (const Case& c : cases) {
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    auto result = unpack_items(c.items);
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().starts_with("Failed to extract zip: entry ")) << result.error();
    EXPECT_TRUE(
        result.error().ends_with(" would be written through a link that leads outside the folder"))
        << result.error();
    EXPECT_FALSE(exists(outside + "/pwned.txt"));
    EXPECT_FALSE(exists(path("pwned.txt")));
    // The folder case must not create deep inside outside.
    EXPECT_FALSE(exists(outside + "/deep"));
  }

  // The target bytes 0xff 0xfe are not valid UTF-8, so the link is refused with a message naming
  // the entry.
  auto bad_target = unpack_items({{.name = "l", .data = "\xff\xfe", .unix_mode = link}});
  ASSERT_FALSE(bad_target.has_value());
  EXPECT_EQ(bad_target.error(), "Failed to extract zip: l: link target is not valid UTF-8");
}

TEST_F(ZipUnpack, LaterEntriesReplaceEarlierOnesWithoutWritingThroughLinks) {
  const std::string victim = path("victim.txt");
  write_bytes(victim, "keep");
  // With repeated names, the second a.txt wins, and the plain file l replaces the link l instead
  // of writing through it into victim.txt.
  ASSERT_TRUE(unpack_items({{.name = "a.txt", .data = "first"},
                            {.name = "a.txt", .data = "second"},
                            {.name = "l", .data = victim, .unix_mode = S_IFLNK | 0777},
                            {.name = "l", .data = "plain file now"}})
                  .has_value());
  EXPECT_EQ(read_bytes(out("a.txt")), "second");
  EXPECT_FALSE(std::filesystem::is_symlink(out("l")));
  EXPECT_EQ(read_bytes(out("l")), "plain file now");
  EXPECT_EQ(read_bytes(victim), "keep");
}

TEST_F(ZipUnpack, NamesWithoutTheUtf8FlagAreCodePage437) {
  // Without the UTF-8 flag, the single byte 0x81 in the name is expected to come out as the two
  // UTF-8 bytes 0xC3 0xBC.
  ASSERT_TRUE(unpack_items({{.name = "\x81"
                                     "ber.txt",
                             .data = "u",
                             .utf8 = false}})
                  .has_value());
  EXPECT_EQ(read_bytes(out("\xc3\xbc"
                           "ber.txt")),
            "u");
}

}  // namespace
}  // namespace tavin::testing
