// Trees built with folders listed ahead on other threads must be the trees of the walk alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>

#include "base/listing_prefetch.hpp"
#include "commands/filesystem/tree_commands.hpp"
#include "framework/reply_json.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using testing::TempFolder;

void linked_tree(const TempFolder& dir) {
  dir.write("real/a.md", "a");
  dir.write("real/deeper/b.txt", "b");
  dir.symlink(dir / "real", "link-to-real");  // beside the folder it names
  dir.symlink(dir / "real", "a-link-first");  // sorts before it
  dir.symlink(dir.path(), "real/up");         // back to the top
  dir.symlink(dir / "self", "self");
  dir.symlink(dir / "missing", "broken.md");
  dir.symlink(dir / "real/a.md", "file-link.md");
  dir.symlink("/", "outside");
  dir.write(".dot/inner/c.md", "c");
  dir.symlink(dir / ".dot/inner", "into-dot");
}

void shaped_tree(const TempFolder& dir) {
  std::string deep = "deep";
  for (int level = 0; level < 100; ++level) {
    deep += "/d" + std::to_string(level);
    dir.write(deep + "/n.md");
  }
  for (int i = 0; i < 200; ++i) {
    dir.write("wide/w" + std::to_string(i) + "/f" + std::to_string(i % 7) +
              (i % 2 ? ".md" : ".js"));
  }
  dir.mkdir("empty/emptier/emptiest");
  dir.write("locked/hidden.md");
  chmod((dir / "locked").c_str(), 0);
  dir.write("names/quote\"back\\slash.md");
  dir.write("names/tab\there\x01.md");
  dir.write("names/\xC3\x84pfel \xE2\x82\xAC.MD");
  dir.write("names/.env");
  dir.write("names/.gitignore");
}

// The three modes' replies, with and without empty folders.
std::vector<std::string> replies(const std::string& root) {
  std::vector<std::string> out;
  out.push_back(framework::reply_json(read_directory_tree(root).value()));
  for (const std::optional<bool> show_empty : {std::optional<bool>(), std::optional<bool>(true)}) {
    out.push_back(framework::reply_json(
        read_directory_tree_filtered(root, {"md", "env"}, show_empty).value()));
    out.push_back(
        framework::reply_json(read_directory_tree_with_hidden(root, {"md"}, show_empty).value()));
  }
  return out;
}

TEST(ParallelListing, TreesEqualTheWalkAlone) {
  for (const auto& make : {&linked_tree, &shaped_tree}) {
    TempFolder dir;
    make(dir);
    // As a user for whom permissions hold, so the locked folder is unreadable.
    EXPECT_TRUE(testing::holds_in_child(dir.path(), [&] {
      set_tree_listing_threads(0);
      const std::vector<std::string> alone = replies(dir.path());
      bool same = true;
      for (const unsigned threads : {1u, 3u, 8u}) {
        set_tree_listing_threads(threads);
        if (replies(dir.path()) != alone) {
          std::cerr << "differs on " << threads << " threads\n";
          same = false;
        }
      }
      return same;
    }));
  }
}

}  // namespace
}  // namespace tavin
