// The fast paths of the search (literal prefilter, lines counted only where a match is reported,
// reading threads) must give exactly the reply of the plain one-thread search.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <re2/re2.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <iostream>
#include <random>
#include <thread>

#include "base/search_threads.hpp"
#include "base/unicode_text.hpp"
#include "commands/filesystem/byte_search.hpp"
#include "commands/filesystem/literal_prefilter.hpp"
#include "commands/filesystem/search_run.hpp"
#include "fixture.hpp"

namespace tavin {
namespace {

using testing::Fixture;
using Strings = std::vector<std::string>;

SearchOptions opts(bool case_sensitive, bool regex) { return {case_sensitive, regex, {}, ""}; }

const std::string kKelvin = "\xE2\x84\xAA";  // K as the Kelvin sign, a case partner of k
const std::string kLongS = "\xC5\xBF";       // ſ, a case partner of s

void mixed_corpus(const Fixture& f) {
  f.file("a/plain.md", "alpha needle beta\nNEEDLE upper\nno match here\r\nneedle at end");
  f.file("a/kelvin.txt", "100 " + kKelvin + "elvin\nkelvin\nKELVIN\nca" + kLongS + "e and CASE\n");
  f.file("a/b/items.log", "3 items\n12 items left\nitems 4\nfoo bar\nfoobar x{2}y xxy\n");
  f.file("b/accents.md", "h\xC3\xA9llo world\nH\xC3\x89LLO\n");
  // Valid UTF-8 for 64 KiB, then a byte that is not: found by its name only, if at all.
  f.file("b/late_invalid.txt", std::string(65536, 'n') + "needle\n\xFF\n");
  f.file("b/bom16.txt", std::string("\xFF\xFE", 2) + "n\0e\0e\0d\0l\0e\0");
  // Larger than a block, a match on either side of the block boundary and a long line.
  std::string big;
  for (int i = 0; i < 60000; ++i) big += "line " + std::to_string(i) + " of filler\n";
  big += "the needle after many lines\n" + std::string(3000, 'q') + "needle" +
         std::string(3000, 'q') + "\n";
  f.file("c/big.txt", big);
  // A binary file without line feeds, larger than a block.
  std::string binary(3 << 20, '\x01');
  binary[100] = '\xFF';
  f.file("c/blob.dat", binary);
}

void many_files_corpus(const Fixture& f) {
  // 600 matching files over folders of 70, so the 500th result falls inside a folder, with
  // folders among the files of a folder.
  for (int i = 0; i < 600; ++i) {
    const std::string folder =
        "d" + std::to_string(i / 70) + (i % 5 ? "" : "/n" + std::to_string(i % 3));
    f.file(folder + "/f" + std::to_string(i) + ".txt", i % 4 ? "a match here\n" : "nothing\n");
  }
}

// What the walk passes over or does not enter, between files it reads.
void walk_corpus(const Fixture& f) {
  for (int i = 0; i < 90; ++i) {
    if (i % 9 == 0) f.file("mixed/sub" + std::to_string(i) + "/inner.txt", "a match inside\n");
    f.file("mixed/f" + std::to_string(i) + ".txt", i % 2 ? "a match\n" : "none\n");
  }
  std::string deep = "deep";
  for (int level = 0; level < 150; ++level) {
    deep += "/d" + std::to_string(level);
    f.file(deep + "/level.md", "match at depth " + std::to_string(level) + "\n");
  }
  f.folder("empty/inner");
  f.file(".hidden/match.txt", "match\n");
  f.file("locked/match.txt", "match\n");
  chmod(f.at("locked").c_str(), 0);
  f.symlink(f.at("mixed/f1.txt"), "file-link.txt");
  f.symlink(f.at("mixed"), "folder-link");
  f.symlink(f.at("loop"), "loop");
  f.symlink(f.at("missing"), "broken.txt");
}

TEST(SearchSpeedups, RepliesEqualThePlainOneThreadSearch) {
  struct Query {
    std::string text;
    bool case_sensitive;
    bool regex;
  };
  const std::vector<Query> queries = {
      {"needle", true, false},        {"needle", false, false},
      {"NEEDLE", false, false},       {"k", false, false},
      {"kelvin", false, false},       {"KELVIN", false, false},
      {"case", false, false},         {"ca" + kLongS + "e", false, false},
      {"100 k", false, false},        {"e", false, false},
      {"h\xC3\xA9llo", false, false}, {"items", false, true},
      {"[0-9]+ items", false, true},  {"\\d+ items", true, true},
      {"^items", false, true},        {"needle$", false, true},
      {"\\bneedle\\b", false, true},  {"ne+dle", false, true},
      {"nee?dle", false, true},       {"x{2}y", true, true},
      {"foo|needle", false, true},    {"(?i)KELVIN", true, true},
      {"kel(vin)?", false, true},     {".", false, true},
      {"a.b", false, false},          {"match", false, false},
      {"q+needle", true, true},       {"\\x6eeedle", true, true},
      {"\\pLeedle", true, true},
  };
  for (const auto& corpus : {&mixed_corpus, &many_files_corpus}) {
    Fixture f;
    corpus(f);
    for (const Query& q : queries) {
      SCOPED_TRACE(q.text + (q.case_sensitive ? " (case)" : "") + (q.regex ? " (regex)" : ""));
      const SearchOptions o = opts(q.case_sensitive, q.regex);
      const auto plain = search_files_with_workers(f.root(), q.text, o, 1, false);
      ASSERT_TRUE(plain.has_value()) << plain.error().message;
      for (const unsigned workers : {1u, 3u, 8u}) {
        const auto fast = search_files_with_workers(f.root(), q.text, o, workers, true);
        ASSERT_TRUE(fast.has_value());
        EXPECT_EQ(*fast, *plain) << workers;
      }
    }
  }
}

// Replies on 1, 2 and 8 threads against the plain one-thread reply, on a corpus of `f`, run by a
// user for whom permissions hold; the queries that differ are printed.
bool replies_agree(const Fixture& f, const std::vector<std::pair<std::string, bool>>& queries) {
  bool agree = true;
  for (const auto& [query, regex] : queries) {
    const auto plain = search_files_with_workers(f.root(), query, opts(false, regex), 1, false);
    for (const unsigned workers : {1u, 2u, 8u}) {
      const auto fast = search_files_with_workers(f.root(), query, opts(false, regex), workers);
      if (!plain || !fast || *plain != *fast || plain->empty()) {
        std::cerr << "differs: " << query << " on " << workers << " threads\n";
        agree = false;
      }
    }
  }
  return agree;
}

TEST(SearchSpeedups, TheWalkOfThreadsGivesTheOneThreadReply) {
  Fixture f;
  walk_corpus(f);
  EXPECT_TRUE(testing::holds_in_child(f.root(), [&] {
    const auto found = search_files_with_workers(f.root(), "match", opts(false, false), 8);
    // 45 files, 10 folders, 150 levels and the file link.
    if (!found || found->size() != 45 + 10 + 150 + 1) return false;
    return replies_agree(f, {{"match", false},
                             {"a match", false},
                             {"^match", true},
                             {"inside|depth 14", true},
                             {"f\\d+", true}});
  }));
}

// The thread walk makes paths from the folders' names: on a tree of long names nested to 3.4 KB,
// whatever the spelling of the starting folder, they are the paths the one-thread walk gives.
TEST(SearchSpeedups, PathsOfADeepTreeAreTheOneThreadPaths) {
  Fixture f;
  std::string deep = "top";
  for (int level = 0; level < 14; ++level) {
    deep += "/" + std::string(240, static_cast<char>('a' + level));
    f.file(deep + "/level " + std::to_string(level) + ".md", "a match\n");
  }
  for (int i = 0; i < 70; ++i) f.file(deep + "/f" + std::to_string(i) + ".txt", "a match\n");
  for (const std::string& root : {f.root(), f.root() + "/", f.root() + "/./"}) {
    SCOPED_TRACE(root);
    const auto plain = search_files_with_workers(root, "match", opts(false, false), 1, false);
    ASSERT_TRUE(plain.has_value());
    ASSERT_EQ(plain->size(), 14u + 70u);
    for (const FileSearchResult& result : *plain) {
      EXPECT_TRUE(result.file_path.starts_with(root + "top/") ||
                  result.file_path.starts_with(root + "/top/"));
      EXPECT_EQ(access(result.file_path.c_str(), R_OK), 0) << result.file_path;
    }
    for (const unsigned workers : {2u, 8u}) {
      const auto fast = search_files_with_workers(root, "match", opts(false, false), workers);
      ASSERT_TRUE(fast.has_value());
      EXPECT_EQ(*fast, *plain) << workers;
    }
  }
}

// Whether this process may make a mount namespace of its own (root with the right to mount).
bool can_mount_privately() {
  const pid_t pid = fork();
  if (pid == 0) {
    _exit(unshare(CLONE_NEWNS) == 0 &&
                  mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Files are opened by name in their open folder; one whose whole path is too long to open is
// still found by its name only, as when it is opened by its path.
TEST(SearchSpeedups, AFileWhosePathIsTooLongIsFoundByNameOnly) {
  Fixture f;
  std::string folder = f.root();
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  const std::string level(200, 'd');
  while (folder.size() + 1 + level.size() < PATH_MAX - 40) {
    ASSERT_EQ(mkdirat(fd, level.c_str(), 0755), 0);
    const int inner = openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = inner;
    ASSERT_GE(fd, 0);
    folder += "/" + level;
  }
  const std::string long_name = std::string(240, 'n') + " match.txt";
  for (const std::string& name : {std::string("short match.txt"), long_name}) {
    const int file = openat(fd, name.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "a match\n", 8), 8);
    close(file);
  }
  for (const unsigned workers : {1u, 8u}) {
    const auto found = search_files_with_workers(f.root(), "match", opts(false, false), workers);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_NE((*found)[0].file_path.size() < PATH_MAX, (*found)[1].file_path.size() < PATH_MAX);
    for (const FileSearchResult& result : *found) {
      const bool too_long = result.file_path.size() >= PATH_MAX;
      EXPECT_EQ(result.matches.size(), too_long ? 0u : 1u) << result.file_name << " " << workers;
    }
  }
  // Too long to be removed by its path.
  unlinkat(fd, long_name.c_str(), 0);
  close(fd);
}

TEST(SearchSpeedups, AFolderMountedTwiceIsWalkedOnceAsByOneThread) {
  if (!can_mount_privately()) GTEST_SKIP() << "no mount namespace of our own";
  Fixture f;
  for (int i = 0; i < 40; ++i) f.file("a/f" + std::to_string(i) + ".txt", "a match\n");
  for (const char* at : {"b", "c", "d/e", "a/self"}) f.folder(at);
  const auto mount_all = [&] {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(4);
    for (const char* at : {"b", "c", "d/e", "a/self"}) {
      if (mount(f.at("a").c_str(), f.at(at).c_str(), nullptr, MS_BIND, nullptr) != 0) _exit(5);
    }
  };
  EXPECT_TRUE(testing::holds_in_child(
      f.root(),
      [&] {
        const auto found = search_files_with_workers(f.root(), "match", opts(false, false), 8);
        // Each of a's files once, whichever of the four places the walk reaches first.
        return found && found->size() == 40 && replies_agree(f, {{"match", false}, {"f3", false}});
      },
      mount_all));
}

TEST(SearchSpeedups, KeptThreadsLeftIdleEndAndOthersAreMade) {
  Fixture f;
  many_files_corpus(f);
  const auto all_ended = [] {
    for (int wait = 0; wait < 500 && kept_search_threads() > 0; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return kept_search_threads() == 0;
  };
  set_search_thread_idle_end(std::chrono::milliseconds(20));
  const auto first = search_files_with_workers(f.root(), "match", opts(false, false), 8);
  ASSERT_TRUE(first.has_value());
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(all_ended());
    const auto again = search_files_with_workers(f.root(), "match", opts(false, false), 8);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *first);
  }
  EXPECT_TRUE(all_ended());
  set_search_thread_idle_end(std::chrono::seconds(10));
}

TEST(SearchSpeedups, TheFoldedBytesHaveNoPartnersOutsideAscii) {
  // The prefilter treats every ASCII letter but k and s as matching only its two ASCII cases,
  // and every other ASCII byte as matching only itself; the engine must agree for every other
  // character there is.
  std::string others;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    append_utf8(others, c);
  }
  EXPECT_FALSE(
      RE2::PartialMatch(others, "(?i)[\\x00-\\x4a\\x4c-\\x52\\x54-\\x6a\\x6c-\\x72\\x74-\\x7f]"));
  EXPECT_TRUE(RE2::PartialMatch(kKelvin, "(?i)k"));
  EXPECT_TRUE(RE2::PartialMatch(kLongS, "(?i)s"));
}

TEST(SearchSpeedups, RequiredLiteralsOfAPattern) {
  using Runs = std::optional<Strings>;
  const std::vector<std::pair<std::string, Runs>> cases = {
      {"needle", Strings{"needle"}},
      {"ne+dle", Strings{"ne", "dle"}},
      {"nee?dle", Strings{"ne", "dle"}},
      {"ab*c", Strings{"a", "c"}},
      {"a+?b", Strings{"a", "b"}},
      {"x{2}y", Strings{"y"}},
      {"[0-9]+ items", Strings{" items"}},
      {"(foo|bar)baz", Strings{"baz"}},
      {"\\bword\\b", Strings{"word"}},
      {"\\.txt$", Strings{".txt"}},
      {"\\x41bc\\p{Greek}d\\pLe", Strings{"bc", "d", "e"}},
      {"h\xC3\xA9?llo", Strings{"h", "llo"}},
      {"foo|bar", std::nullopt},
      {"(?i)abc", std::nullopt},
      {"\\Qa.b\\E", std::nullopt},
      {"a*", Strings{}},
  };
  for (const auto& [pattern, runs] : cases) {
    EXPECT_EQ(required_literals(pattern), runs) << pattern;
  }
}

TEST(SearchSpeedups, ByteScans) {
  std::string text(1000, 'a');
  for (const std::size_t at : {0u, 15u, 16u, 17u, 500u, 999u}) text[at] = '\n';
  EXPECT_EQ(count_byte(text.data(), text.size(), '\n'), 6u);
  std::string lots(300 * 16 + 3, '\n');
  EXPECT_EQ(count_byte(lots.data(), lots.size(), '\n'), lots.size());
}

// The literal finder against a plain byte-by-byte search, on texts of a small alphabet (so that
// the probe bytes hit often) at every length around the vector widths.
TEST(SearchSpeedups, LiteralFinderFindsWhatAPlainSearchFinds) {
  const auto plain = [](std::string_view text, std::string_view literal, bool fold) {
    const auto same = [&](char a, char b) {
      const bool letter = (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
      return fold && letter ? (a | 0x20) == (b | 0x20) : a == b;
    };
    for (std::size_t at = 0; at + literal.size() <= text.size(); ++at) {
      std::size_t i = 0;
      while (i < literal.size() && same(text[at + i], literal[i])) ++i;
      if (i == literal.size()) return static_cast<std::ptrdiff_t>(at);
    }
    return std::ptrdiff_t{-1};
  };
  std::mt19937 random(7);
  const std::string alphabet = "abAB{[\xC3\xA9 ";
  const std::vector<std::string> literals = {"a",  "A",        "ab",      "bA{",  "[b",
                                             "{[", "\xC3\xA9", "aaaaaaa", "Ab a", "b{aB[ab{aB[ab"};
  for (const std::string& literal : literals) {
    for (const bool fold : {false, true}) {
      const LiteralFinder finder(literal, fold);
      for (std::size_t length = 0; length < 140; ++length) {
        for (int round = 0; round < 6; ++round) {
          std::string text(length, ' ');
          for (char& c : text) c = alphabet[random() % alphabet.size()];
          const char* found = finder.find(text.data(), text.size());
          const std::ptrdiff_t at = found ? found - text.data() : -1;
          ASSERT_EQ(at, plain(text, literal, fold)) << literal << " in " << text << " " << fold;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavin
