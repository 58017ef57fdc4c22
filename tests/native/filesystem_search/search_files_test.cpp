#include "commands/filesystem/search_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "base/unicode_text.hpp"
#include "commands/filesystem/file_line_search.hpp"
#include "commands/filesystem/search_run.hpp"
#include "fixture.hpp"

namespace tavin {
namespace {

using testing::Fixture;

SearchOptions opts(bool case_sensitive = false, bool regex = false,
                   std::vector<std::string> extensions = {}, std::string folder = "") {
  return SearchOptions{case_sensitive, regex, std::move(extensions), std::move(folder)};
}

std::vector<FileSearchResult> search(const std::string& root, const std::string& query,
                                     const SearchOptions& options) {
  auto found = search_files(root, query, options);
  EXPECT_TRUE(found.has_value()) << (found ? "" : found.error().message);
  return found ? *found : std::vector<FileSearchResult>{};
}

std::vector<std::string> names(const std::vector<FileSearchResult>& results) {
  std::vector<std::string> out;
  for (const auto& result : results) out.push_back(result.file_name);
  std::sort(out.begin(), out.end());
  return out;
}

// "line:start-end" for each match of the one file found.
std::vector<std::string> spans(const std::vector<FileSearchResult>& results) {
  std::vector<std::string> out;
  if (results.size() != 1) return {"expected one file, got " + std::to_string(results.size())};
  for (const auto& m : results[0].matches) {
    out.push_back(std::to_string(m.line_number) + ":" + std::to_string(m.match_start) + "-" +
                  std::to_string(m.match_end));
  }
  return out;
}

using Strings = std::vector<std::string>;

TEST(SearchFiles, CaseAndLiteralOrPattern) {
  Fixture f;
  f.file("notes.txt", "todo\nToDo\nTODO\na.b\naxb\n(paren)\n");
  struct Case {
    std::string query;
    SearchOptions options;
    Strings expected;
  };
  const Case cases[] = {
      {"TODO", opts(false), {"1:0-4", "2:0-4", "3:0-4"}},
      {"TODO", opts(true), {"3:0-4"}},
      {"a.b", opts(true, false), {"4:0-3"}},
      {"a.b", opts(true, true), {"4:0-3", "5:0-3"}},
      {"(", opts(true, false), {"6:0-1"}},
      {"^t", opts(false, true), {"1:0-1", "2:0-1", "3:0-1"}},
      {"b$", opts(true, true), {"4:2-3", "5:2-3"}},
      {"\\bx", opts(true, true), {}},
  };
  for (const auto& c : cases) {
    auto results = search(f.root(), c.query, c.options);
    if (c.expected.empty()) {
      EXPECT_TRUE(results.empty()) << c.query;
    } else {
      EXPECT_EQ(spans(results), c.expected) << c.query;
    }
  }
}

TEST(SearchFiles, PatternErrorsCarryTheEngineText) {
  Fixture f;
  auto refused = search_files(f.root(), "(", opts(true, true));
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(refused.error().message.starts_with("Invalid regex: ")) << refused.error().message;
  EXPECT_GT(refused.error().message.size(), std::string("Invalid regex: ").size());

  // Without case the message still quotes the pattern as typed, not a rewritten one.
  auto folded = search_files(f.root(), "foo(", opts(false, true));
  ASSERT_FALSE(folded.has_value());
  EXPECT_EQ(folded.error().message, "Invalid regex: missing ): foo(");

  // A literal too large for the engine's memory limit.
  auto huge = search_files(f.root(), std::string(4 << 20, 'a'), opts(true, false));
  ASSERT_FALSE(huge.has_value());
  EXPECT_TRUE(huge.error().message.starts_with("Regex error: ")) << huge.error().message;
}

TEST(SearchFiles, FolderCheckFirstThenEmptyQueryAnswersNothing) {
  Fixture f;
  f.file("a.txt", "x");
  auto missing = search_files(f.at("missing"), "", opts());
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message, "Directory does not exist");
  auto file = search_files(f.at("a.txt"), "x", opts());
  ASSERT_FALSE(file.has_value());
  EXPECT_EQ(file.error().message, "Directory does not exist");
  EXPECT_TRUE(search(f.root(), "", opts()).empty());

  f.file("blanks.txt", "a  b\n");
  EXPECT_EQ(spans(search(f.root(), "  ", opts())), Strings{"1:1-3"});
}

TEST(SearchFiles, NamesUnreadTypesAndHiddenEntries) {
  Fixture f;
  f.file("todo.md", "nothing here\n");
  f.file("todo.png", "todo");
  f.file("todo.svg", "<svg/>");
  f.file("icon.svg", "<svg>todo</svg>");
  f.file("book.PDF", "todo");
  f.file(".env", "TODO=1");
  f.file(".eslintcache", "todo");
  f.file(".git/config", "todo");
  f.file("clip.mp4", "todo");
  auto results = search(f.root(), "todo", opts());
  EXPECT_EQ(names(results), (Strings{".env", "todo.md", "todo.svg"}));
  for (const auto& result : results) {
    if (result.file_name != ".env") {
      EXPECT_TRUE(result.matches.empty()) << result.file_name;
    }
  }
  // A pattern that matches the empty string finds every candidate by its name.
  EXPECT_EQ(names(search(f.root(), "q*", opts(false, true))),
            (Strings{".env", "icon.svg", "todo.md", "todo.svg"}));
}

TEST(SearchFiles, ExtensionAndFolderFilters) {
  Fixture f;
  f.file("x.md", "hit");
  f.file("docs/a.md", "hit");
  f.file("docs2/a.md", "hit");
  f.file("Makefile", "hit");
  f.file("report.pdf", "hit");
  struct Case {
    Strings extensions;
    std::string folder;
    Strings expected;  // paths below the root
  };
  const Case cases[] = {
      {{"MD"}, "", {"/docs/a.md", "/docs2/a.md", "/x.md"}},
      {{".md"}, "", {}},
      {{"pdf"}, "", {}},
      {{""}, "", {"/Makefile"}},
      {{}, f.at("docs"), {"/docs/a.md"}},
      {{}, f.at("docs") + "/", {"/docs/a.md"}},
      {{}, f.root() + "//./docs", {"/docs/a.md"}},
      {{}, "docs", {}},
      {{"txt"}, f.at("docs"), {}},
  };
  for (const auto& c : cases) {
    Strings paths;
    for (const auto& result : search(f.root(), "hit", opts(true, false, c.extensions, c.folder))) {
      paths.push_back(result.file_path.substr(f.root().size()));
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, c.expected) << c.folder;
  }
}

TEST(SearchFiles, ByteOffsetsLineEndsAndMarks) {
  Fixture f;
  struct Case {
    std::string bytes;
    std::string query;
    bool regex;
    Strings expected;
    Strings lines;  // lineContent of each match
  };
  const Case cases[] = {
      {"h\xC3\xA9llo world", "world", false, {"1:7-12"}, {"h\xC3\xA9llo world"}},
      {"a\r\nb\r\n", "[ab]", true, {"1:0-1", "2:0-1"}, {"a", "b"}},
      {"a\rb", "b", false, {"1:2-3"}, {"a\rb"}},
      {"x\r", "\r", false, {"1:1-2"}, {"x\r"}},
      {"\xEF\xBB\xBFhello\n", "hello", false, {"1:3-8"}, {"\xEF\xBB\xBFhello"}},
      {"aab", "a*", true, {"1:0-2", "1:3-3"}, {"aab", "aab"}},
      {"\xC3\xA9", "x*", true, {"1:0-0", "1:2-2"}, {"\xC3\xA9", "\xC3\xA9"}},
      {"\n\nz\n", "^$", true, {"1:0-0", "2:0-0"}, {"", ""}},
  };
  for (const auto& c : cases) {
    Fixture g;
    g.file("f.txt", c.bytes);
    auto results = search(g.root(), c.query, opts(true, c.regex));
    EXPECT_EQ(spans(results), c.expected) << c.query;
    Strings lines;
    if (results.size() == 1) {
      for (const auto& m : results[0].matches) lines.push_back(m.line_content);
    }
    EXPECT_EQ(lines, c.lines) << c.query;
  }
}

TEST(SearchFiles, TextThatIsNotUtf8IsFoundByNameOnly) {
  Fixture f;
  f.file("wide.txt", std::string("\xFF\xFEh\0i\0", 6));
  f.file("bad.txt", "hi \xC3\x28 there");
  f.file("hi.txt", "hi \xFF");
  // Invalid bytes far behind a first block that matched.
  f.file("late.txt", std::string(3 << 20, 'h') + "i\n\xFF");
  // Invalid bytes in a block before the one that matches, past the head that is checked first.
  std::string lines;
  for (int i = 0; i < 60000; ++i) lines += "line " + std::to_string(i) + "\n";
  f.file("early.txt", lines + "\xFF\n" + lines + lines + "hi\n");
  // Two-byte characters across every megabyte boundary of the text read again.
  std::string accent_line = "x";
  for (int i = 0; i < 49; ++i) accent_line += "\xC3\xA9";
  std::string accents;
  while (accents.size() < (5u << 19)) accents += accent_line + "\n";
  f.file("accents.txt", accents + "hi\n");
  auto results = search(f.root(), "hi", opts());
  ASSERT_EQ(names(results), (Strings{"accents.txt", "hi.txt"}));
  for (const auto& result : results) {
    if (result.file_name == "hi.txt") {
      EXPECT_TRUE(result.matches.empty());
    } else {
      ASSERT_EQ(result.matches.size(), 1u);
      EXPECT_EQ(result.matches[0].line_number, accents.size() / 100 + 1);
    }
  }
}

TEST(SearchFiles, StopsAFileAfterTheLineThatReachedOneHundred) {
  Fixture f;
  std::string every_line;
  for (int i = 0; i < 150; ++i) every_line += "match\n";
  f.file("many.txt", every_line);
  auto results = search(f.root(), "match", opts());
  ASSERT_EQ(results.size(), 1u);
  ASSERT_EQ(results[0].matches.size(), 100u);
  EXPECT_EQ(results[0].matches.back().line_number, 100u);

  Fixture g;
  std::string crowded = std::string(99, 'x') + "\n" + std::string(30, 'x') + "\nx\n";
  g.file("crowded.txt", crowded);
  auto crowd = search(g.root(), "x", opts());
  ASSERT_EQ(crowd.size(), 1u);
  EXPECT_EQ(crowd[0].matches.size(), 129u);
  EXPECT_EQ(crowd[0].matches.back().line_number, 2u);
}

TEST(SearchFiles, LinesAfterTheFilesTextBoundKeepAShortWindow) {
  // Lines of 1,000 bytes, each with one match: whole lines until the file's matches hold
  // kLineTextPerFile of text, then each a short window around its match.
  Fixture f;
  const std::string line = std::string(500, 'a') + "x" + std::string(499, 'a') + "\n";
  std::string text;
  for (int i = 0; i < 100; ++i) text += line;
  f.file("lines.txt", text);
  auto results = search(f.root(), "x", opts());
  ASSERT_EQ(results.size(), 1u);
  const auto& matches = results[0].matches;
  ASSERT_EQ(matches.size(), 100u);
  const size_t whole_lines = kLineTextPerFile / 1000;  // 65
  for (size_t i = 0; i < matches.size(); ++i) {
    SCOPED_TRACE(i);
    const size_t size = i < whole_lines ? 1000 : 2 * kShortContextBytes + 1;
    EXPECT_EQ(matches[i].line_content.size(), size);
    EXPECT_EQ(matches[i].line_content[matches[i].match_start], 'x');
    EXPECT_EQ(matches[i].line_number, i + 1);
  }
}

TEST(SearchFiles, LargeFilesKeepLineNumbersAcrossBlocks) {
  Fixture f;
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "filler line " + std::to_string(i) + "\n";
  text += "needle here\n";
  text += std::string(3 << 20, 'y') + "needle\n";  // a line longer than a block
  text += "last needle";
  f.file("big.log", text);
  // The long line keeps a window of 200 bytes before its match.
  const auto found = search(f.root(), "needle", opts(true));
  EXPECT_EQ(spans(found), (Strings{"200001:0-6", "200002:200-206", "200003:5-11"}));
  EXPECT_EQ(found[0].matches[1].line_content, std::string(200, 'y') + "needle");
  EXPECT_EQ(spans(search(f.root(), "needle$", opts(true, true))),
            (Strings{"200002:200-206", "200003:5-11"}));
}

// Files are read a piece at a time: lines around a piece's size, a line end or a character cut
// by a piece's end, and files of long lines before files of short ones (the buffer they grew is
// kept) must report what the lines hold.
TEST(SearchFiles, LinesCutByTheReadsAndLongLinesInTurn) {
  Fixture f;
  const std::string e_acute = "\xC3\xA9";
  std::map<std::string, Strings> expected;
  std::string text;
  Strings lines;
  uint32_t number = 0;
  for (size_t size : {65535, 65536, 65537, 131071, 131072, 131073, 300000, 5000000}) {
    for (size_t pad : {size - 7, size - 8}) {
      // A line of `pad` bytes and a match, ending in a CR and LF: either one may end a piece.
      text += std::string(pad, 'x') + "needle\r\nshort\n";
      number += 2;
      lines.push_back(std::to_string(number - 1));
    }
  }
  f.file("a-long.txt", text);
  expected["a-long.txt"] = lines;
  for (size_t at : {65534, 65535, 65536}) {
    // A character of two bytes on either side of a piece's end, and a match after it.
    const std::string name = "cut" + std::to_string(at) + ".txt";
    f.file(name,
           std::string(at, 'a') + e_acute + " needle\r\n" + std::string(at, 'b') + "\r\nneedle");
    expected[name] = {"1", "3"};
  }
  for (int i = 0; i < 20; ++i) {
    f.file("z" + std::to_string(i) + ".txt", "first\nthe needle\n");
    expected["z" + std::to_string(i) + ".txt"] = {"2"};
  }
  for (unsigned workers : {1u, 4u}) {
    auto found = search_files_with_workers(f.root(), "needle", opts(true), workers);
    ASSERT_TRUE(found.has_value());
    std::map<std::string, Strings> got;
    for (const auto& result : *found) {
      Strings& numbers = got[result.file_name];
      for (const auto& m : result.matches) {
        EXPECT_EQ(m.line_content.substr(m.match_start, m.match_end - m.match_start), "needle");
        numbers.push_back(std::to_string(m.line_number));
      }
    }
    EXPECT_EQ(got, expected) << workers;
  }
}

TEST(SearchFiles, FiveHundredFilesAtMostAndTheSameOrderWithThreads) {
  Fixture f;
  for (int i = 0; i < 600; ++i) {
    f.file("d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".txt",
           i % 3 ? "match\n" : "miss\n");
  }
  for (int i = 0; i < 300; ++i) f.file("m" + std::to_string(i) + ".txt", "match match\n");
  auto one = search_files_with_workers(f.root(), "match", opts(), 1);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->size(), 500u);
  for (unsigned workers : {2u, 8u}) {
    auto many = search_files_with_workers(f.root(), "match", opts(), workers);
    ASSERT_TRUE(many.has_value());
    EXPECT_EQ(*many, *one) << workers;
  }
  auto few = search_files_with_workers(f.root(), "miss", opts(), 8);
  ASSERT_TRUE(few.has_value());
  EXPECT_EQ(few->size(), 200u);
}

// The block search skips lines before its first hit; it must find what line-by-line matching
// finds, for literal text and for patterns that may match across line ends.
TEST(FileLineSearcher, BlocksFindWhatLinesFind) {
  Fixture f;
  std::mt19937 random(7);
  const std::string alphabet = "ab \r\n\xC3\xA9";
  std::string text;
  for (int i = 0; i < 20000; ++i) text += alphabet[random() % alphabet.size()];
  std::string path = f.file("random.txt", text);
  for (std::string pattern : {"ab", "a\\s+b", "[^a]b", "b.a", "(?i)AB", "a[\\r\\n]*b", "\\r"}) {
    RE2 re(pattern, RE2::Quiet);
    ASSERT_TRUE(re.ok()) << pattern;
    FileLineSearcher blocks(re, true);
    FileLineSearcher lines(re, false);
    EXPECT_EQ(blocks.search(path), lines.search(path)) << pattern;
  }
  EXPECT_TRUE(block_search_is_sound("a.b", false));
  EXPECT_TRUE(block_search_is_sound("a\\\\b", true));
  for (auto anchored : {"^a", "a$", "\\ba", "\\Ba", "\\Aa", "a\\z", "[^a]"}) {
    EXPECT_FALSE(block_search_is_sound(anchored, true)) << anchored;
  }
}

TEST(SearchResultsJson, KeysInDeclarationOrder) {
  std::vector<FileSearchResult> results = {{"/p/a.md", "a.md", {{3, "x y", 2, 3}}},
                                           {"/p/b.md", "b.md", {}}};
  EXPECT_EQ(serialize_search_results(results).dump(),
            R"([{"filePath":"/p/a.md","fileName":"a.md","matches":[{"lineNumber":3,)"
            R"("lineContent":"x y","matchStart":2,"matchEnd":3}]},)"
            R"({"filePath":"/p/b.md","fileName":"b.md","matches":[]}])");
}

}  // namespace
}  // namespace tavin

namespace tavin {
namespace {

TEST(SearchFiles, LongLinesKeepAWindowCutBetweenCharacters) {
  // Two-byte characters all around, so every cut must move to a character's start.
  const std::string side(1000, 'a');
  std::string accents;
  for (int i = 0; i < 400; ++i) accents += "\xC3\xA9";  // é
  const std::string line = side + accents + "NEEDLE" + accents + side;
  struct Case {
    std::string pattern;
    std::string kept_match;  // the part of the match the window holds
  };
  const Case cases[] = {
      {"NEEDLE", "NEEDLE"},
      // A match longer than the window keeps its start, cut between characters.
      {"NEEDLE.*", "NEEDLE" + accents.substr(0, 594)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    RE2 re(c.pattern);
    std::vector<SearchMatch> out;
    size_t kept = 0;
    match_line(re, line, 7, out, kept);
    ASSERT_EQ(out.size(), 1u);
    const SearchMatch& m = out[0];
    EXPECT_EQ(m.line_number, 7u);
    EXPECT_TRUE(is_valid_utf8(m.line_content));
    EXPECT_LE(m.line_content.size(), kContextBytes * 2 + kMatchBytesKept);
    EXPECT_EQ(m.line_content.substr(m.match_start, m.match_end - m.match_start), c.kept_match);
    EXPECT_EQ(m.line_content, line.substr(1600, m.line_content.size()));
    EXPECT_EQ(m.match_start, 200u);
  }
  // A short line is kept whole, and one line never reports more than the bound.
  std::vector<SearchMatch> dots;
  size_t dots_kept = 0;
  match_line(RE2("."), std::string(5000, 'x'), 1, dots, dots_kept);
  EXPECT_EQ(dots.size(), kMatchesPerFileBound);
  std::vector<SearchMatch> whole;
  size_t whole_kept = 0;
  match_line(RE2("b"), "a b c", 1, whole, whole_kept);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].line_content, "a b c");
  EXPECT_EQ(whole_kept, 5u);
}

}  // namespace
}  // namespace tavin
