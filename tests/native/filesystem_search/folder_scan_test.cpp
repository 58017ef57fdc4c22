/*
 * Checks scan_folder_file_types, which counts the files below a folder by lower-cased extension,
 * together with the sort_extension_counts ordering it uses, the JSON that folder_file_types_reply
 * builds, and walk_visible_entries. Each test creates files in its own Fixture folder, which is
 * removed when the test ends. Counts are compared through as_map, so only the first entry's place
 * in the order is checked against the scan.
 */
#include "commands/filesystem/folder_scan.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "commands/filesystem/folder_walk.hpp"
#include "fixture.hpp"

namespace tavin {
namespace {

using testing::Fixture;

// Turns the scan's list into a map keyed by extension, so that counts can be compared without
// depending on their order.
std::map<std::string, uint32_t> as_map(const FolderFileTypes& types) {
  std::map<std::string, uint32_t> out;
  for (const auto& item : types.extensions) out[item.extension] = item.count;
  return out;
}

TEST(ScanFolderFileTypes, CountsByLowerCasedExtensionLargestFirst) {
  Fixture f;
  // Seven files give four extensions: Makefile counts under "", song.mp3 is not counted, and
  // .git/config lies in a hidden folder.
  for (auto name : {"a.md", "b.MD", "c.txt", "Makefile", "logo.png", "song.mp3", ".git/config"}) {
    f.file(name, "x");
  }
  auto types = scan_folder_file_types(f.root());
  ASSERT_TRUE(types.has_value());
  ASSERT_EQ(types->extensions.size(), 4u);
  // "md" comes first because its count of 2 is the largest; the order of the entries with a count
  // of 1 is not checked here.
  EXPECT_EQ(types->extensions[0].extension, "md");
  EXPECT_EQ(types->extensions[0].count, 2u);
  EXPECT_EQ(as_map(*types),
            (std::map<std::string, uint32_t>{{"md", 2}, {"txt", 1}, {"png", 1}, {"", 1}}));
}

TEST(ScanFolderFileTypes, HiddenNamesLinksAndOddNames) {
  Fixture f;
  f.file(".env", "A=1");
  f.file(".gitignore", "build/");
  f.file(".eslintcache", "{}");
  f.file("notes.", "x");
  // The three "txt" are deep/er/x.Txt, target/real.txt and link.txt. The y.txt in the hidden
  // folder and font.WOFF2 do not appear in the result.
  f.file("deep/er/x.Txt", "x");
  f.file(".hidden-folder/y.txt", "x");
  f.file("font.WOFF2", "x");
  f.file("target/real.txt", "x");
  std::filesystem::create_symlink(f.at("target/real.txt"), f.at("link.txt"));
  std::filesystem::create_directory_symlink(f.at("target"), f.at("linked-folder"));
  std::filesystem::create_symlink(f.at("nowhere"), f.at("dangling.md"));
  auto types = scan_folder_file_types(f.root());
  ASSERT_TRUE(types.has_value());
  // "" holds .env, .gitignore and "notes."; the link to a file counts, the linked folder is not
  // entered, the dangling link is no file.
  EXPECT_EQ(as_map(*types), (std::map<std::string, uint32_t>{{"", 3}, {"txt", 3}}));
}

TEST(ScanFolderFileTypes, RefusesAFileOrAMissingPathAndIgnoresAHiddenRoot) {
  Fixture f;
  f.file("a.md", "x");
  f.file(".config/b.md", "x");
  // A file, a missing path and an empty string are all refused with the same message.
  for (const std::string& bad : {f.at("a.md"), f.at("missing"), std::string()}) {
    auto refused = scan_folder_file_types(bad);
    ASSERT_FALSE(refused.has_value()) << bad;
    EXPECT_EQ(refused.error().message, "Directory does not exist");
  }
  // A hidden folder given as the root yields success with no extensions, even though b.md lies
  // inside it.
  auto hidden = scan_folder_file_types(f.at(".config"));
  ASSERT_TRUE(hidden.has_value());
  EXPECT_TRUE(hidden->extensions.empty());
  // An empty folder is a success with an empty list, not an error.
  auto empty = scan_folder_file_types(f.folder("empty"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->extensions.empty());
}

TEST(SortExtensionCounts, IsStableLargestFirst) {
  // b and d tie at 3, and a and c tie at 1; each tie must keep its input order, so the result is
  // b, d, e, a, c.
  std::vector<ExtensionCount> counts = {{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}, {"e", 2}};
  sort_extension_counts(counts);
  std::vector<std::string> order;
  for (const auto& item : counts) order.push_back(item.extension);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "e", "a", "c"}));
}

TEST(FolderFileTypesJson, KeysInDeclarationOrder) {
  // The empty extension is written as "" and not left out. Keys appear in declaration order:
  // extension before count.
  FolderFileTypes types{{{"md", 2}, {"", 1}}};
  EXPECT_EQ(folder_file_types_reply(types).dump(),
            R"({"extensions":[{"extension":"md","count":2},{"extension":"","count":1}]})");
  EXPECT_EQ(folder_file_types_reply(FolderFileTypes{}).dump(), R"({"extensions":[]})");
}

TEST(WalkVisibleEntries, EachFolderBeforeItsContentsAndNothingHidden) {
  Fixture f;
  f.file("one/two/three.txt", "x");
  f.file("one/.git/HEAD", "x");
  f.file("one/.DS_Store", "x");
  f.file("one/.env.local", "x");
  // This link points back to an ancestor folder. It is reported as an entry once, and following it
  // would make the walk loop without end.
  std::filesystem::create_directory_symlink(f.at("one"), f.at("one/two/loop"));
  std::vector<std::string> seen;
  walk_visible_entries(f.root(), [&](const VisibleEntry& entry) {
    // The root prefix is cut off, so the root itself is seen as "".
    seen.push_back(entry.path.substr(f.root().size()));
    return true;
  });
  auto position = [&](const std::string& path) {
    return std::find(seen.begin(), seen.end(), path) - seen.begin();
  };
  EXPECT_EQ(seen.size(), 6u);  // the root, one, two, three.txt, loop, .env.local
  EXPECT_EQ(seen.front(), "");
  EXPECT_LT(position("/one"), position("/one/two"));
  EXPECT_LT(position("/one/two"), position("/one/two/three.txt"));
  EXPECT_LT(position("/one/two"), position("/one/two/loop"));
  // position returns seen.size() when a path is missing, so being less than it proves .env.local
  // was visited. .git and .DS_Store are not among the six entries.
  EXPECT_LT(position("/one/.env.local"), static_cast<long>(seen.size()));

  int visited = 0;
  // The walk stops when the callback returns false. The first call returns true (1 < 2) and the
  // second false, so exactly two entries are visited.
  walk_visible_entries(f.root(), [&](const VisibleEntry&) { return ++visited < 2; });
  EXPECT_EQ(visited, 2);
}

}  // namespace
}  // namespace tavin
