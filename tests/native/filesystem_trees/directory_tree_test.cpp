/*
 * Tests the three ways a folder is read into a tree: plain, filtered by a set of enabled
 * extensions, and with hidden entries kept and flagged rather than dropped. Each test reads a real
 * temporary folder, turns the result into a FileTreeNode and compares the names of a node's
 * children, in order, using summary and child. The expected lists put folders and archives first,
 * then files, each group in case-insensitive name order. Across the modes the tests also check the
 * extension kept on each node, the pruning of empty folders, link handling and the error messages
 * of the commands.
 */
#include "commands/filesystem/directory_tree.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/filesystem/tree_commands.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using testing::TempFolder;

// "name" for a visible node, "name*" for one flagged hidden, "name/" for a folder.
std::vector<std::string> summary(const FileTreeNode& node) {
  // Dereferences children without a check, so it may only be called on a folder node; an archive
  // node, whose children are empty, would fail here.
  std::vector<std::string> out;
  for (const FileTreeNode& child : *node.children) {
    out.push_back(child.name + (child.is_directory ? "/" : "") + (child.is_hidden ? "*" : ""));
  }
  return out;
}

// Throws rather than returning a default, so a missing child fails the test with the child's name.
const FileTreeNode& child(const FileTreeNode& node, const std::string& name) {
  for (const FileTreeNode& c : *node.children) {
    if (c.name == name) return c;
  }
  throw std::runtime_error("no child " + name);
}

using Strings = std::vector<std::string>;

// value() throws if the command returned an error, so these helpers are for folders expected to
// read successfully; show_empty left unset takes the command's default.
FileTreeNode plain(const std::string& path) { return read_directory_tree(path).value().as_node(); }
FileTreeNode filtered(const std::string& path, const Strings& allowed,
                      std::optional<bool> show_empty = std::nullopt) {
  return read_directory_tree_filtered(path, allowed, show_empty).value().as_node();
}
FileTreeNode with_hidden(const std::string& path, const Strings& allowed,
                         std::optional<bool> show_empty = std::nullopt) {
  return read_directory_tree_with_hidden(path, allowed, show_empty).value().as_node();
}

// Each test gets a fresh folder holding a readme, a docs folder, an archive, a .git folder,
// dotfiles, an upper-case extension, an mp3 file and a name ending in a tilde.
class ProjectFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("README.md", "# hi");
    dir.write("docs/intro.txt", "intro");
    dir.write("a.zip");
    dir.write(".git/config");
    dir.write(".gitignore", "build/");
    dir.write(".env", "A=1");
    dir.write("logo.PNG");
    dir.write("song.mp3");
    dir.write("notes.txt~");
  }
  TempFolder dir;
};

// Plain mode drops .git and song.mp3 but keeps .env, .gitignore and notes.txt~.
TEST_F(ProjectFolder, PlainModeLeavesOutHiddenAndExcluded) {
  const FileTreeNode root = plain(dir.path());
  EXPECT_EQ(summary(root), (Strings{"a.zip", "docs/", ".env", ".gitignore", "logo.PNG",
                                    "notes.txt~", "README.md"}));
  // In plain mode the extension keeps its case, and a dotfile such as .env has none.
  EXPECT_EQ(child(root, "logo.PNG").extension, "PNG");
  EXPECT_EQ(child(root, ".env").extension, std::nullopt);
  // An archive is listed as an entry with no children, not walked into.
  EXPECT_TRUE(child(root, "a.zip").is_archive);
  EXPECT_FALSE(child(root, "a.zip").children.has_value());
  EXPECT_EQ(child(root, "a.zip").extension, "zip");
  EXPECT_EQ(summary(child(root, "docs")), Strings{"intro.txt"});
  EXPECT_EQ(child(root, "docs").path, dir / "docs");
  EXPECT_EQ(child(child(root, "docs"), "intro.txt").path, dir / "docs/intro.txt");
}

// Matching ignores case, so "png" enables logo.PNG; docs holds only intro.txt, so it is pruned
// until show_empty is true or "txt" is enabled.
TEST_F(ProjectFolder, FilteredModeListsEnabledTypesAndPrunesEmptyFolders) {
  EXPECT_EQ(summary(filtered(dir.path(), {"md", "png"})),
            (Strings{"a.zip", ".gitignore", "logo.PNG", "README.md"}));
  // Passing true for show_empty keeps docs even though none of its files is enabled.
  EXPECT_EQ(summary(filtered(dir.path(), {"md", "png"}, true)),
            (Strings{"a.zip", "docs/", ".gitignore", "logo.PNG", "README.md"}));
  EXPECT_EQ(summary(filtered(dir.path(), {"md", "png", "env", "txt"})),
            (Strings{"a.zip", "docs/", ".env", ".gitignore", "logo.PNG", "README.md"}));
  // With nothing enabled only archives and extensionless ignore files remain.
  EXPECT_EQ(summary(filtered(dir.path(), {})), (Strings{"a.zip", ".gitignore"}));
  EXPECT_EQ(child(filtered(dir.path(), {"png"}), "logo.PNG").extension, "PNG");
}

// Here excluded entries such as .git and notes.txt~ appear flagged with a star, files whose type
// is not enabled are flagged, and docs is flagged because nothing in it is enabled; song.mp3 is
// still absent.
TEST_F(ProjectFolder, WithHiddenModeFlagsInsteadOfLeavingOut) {
  const FileTreeNode root = with_hidden(dir.path(), {"md"});
  EXPECT_EQ(summary(root), (Strings{".git/*", "a.zip", "docs/*", ".env*", ".gitignore", "logo.PNG*",
                                    "notes.txt~*", "README.md"}));
  // Unlike the other two modes, this mode gives the extension in lower case: png for logo.PNG.
  EXPECT_EQ(child(root, "logo.PNG").extension, "png");
  EXPECT_EQ(child(root, "README.md").extension, "md");
  EXPECT_EQ(child(root, ".gitignore").extension, std::nullopt);
  EXPECT_FALSE(root.is_hidden);
  // An empty set enables every file that is not excluded.
  EXPECT_EQ(summary(with_hidden(dir.path(), {})),
            (Strings{".git/*", "a.zip", "docs/", ".env", ".gitignore", "logo.PNG", "notes.txt~",
                     "README.md"}));
}

// A folder named .env and a dotted archive name: plain mode shows neither, filtered mode keeps the
// folder for its md file, and with_hidden mode lists the archive and flags the folder.
TEST(DirectoryTree, FoldersNamedLikeEnvFilesAndDottedArchives) {
  TempFolder dir;
  dir.write(".env/a.md");
  dir.write(".backup.zip");
  EXPECT_EQ(summary(plain(dir.path())), Strings{});
  EXPECT_EQ(summary(filtered(dir.path(), {"md"})), Strings{".env/"});
  EXPECT_EQ(summary(with_hidden(dir.path(), {"md"})), (Strings{".backup.zip", ".env/*"}));
  EXPECT_TRUE(child(with_hidden(dir.path(), {"md"}), ".backup.zip").is_archive);
}

// Edge cases of extensions: "file." has an empty extension in plain mode but none in with_hidden
// mode, and a filter written with a leading dot matches nothing.
TEST(DirectoryTree, ExtensionFormsPerMode) {
  TempFolder dir;
  dir.write("file.");
  dir.write("data.EXE");
  dir.write("a.md");
  dir.write("b.Md");
  EXPECT_EQ(summary(plain(dir.path())), (Strings{"a.md", "b.Md", "file."}));
  EXPECT_EQ(child(plain(dir.path()), "file.").extension, "");
  EXPECT_EQ(summary(filtered(dir.path(), {"md"})), (Strings{"a.md", "b.Md"}));
  // An empty string in the allowed set matches only the name ending in a bare dot.
  EXPECT_EQ(summary(filtered(dir.path(), {""})), Strings{"file."});
  EXPECT_EQ(summary(filtered(dir.path(), {".md"})), Strings{});
  EXPECT_EQ(summary(filtered(dir.path(), {"MD"})), (Strings{"a.md", "b.Md"}));
  // The filter "MD" matches both files, and the node keeps the file's own spelling, Md.
  EXPECT_EQ(child(filtered(dir.path(), {"MD"}), "b.Md").extension, "Md");
  EXPECT_EQ(child(with_hidden(dir.path(), {}), "file.").extension, std::nullopt);
  EXPECT_EQ(child(with_hidden(dir.path(), {}), "b.Md").extension, "md");
  EXPECT_EQ(summary(with_hidden(dir.path(), {"exe"})), (Strings{"a.md*", "b.Md*", "file.*"}));
}

// In with_hidden mode the dot folder .cache and store, whose only file is .DS_Store, are flagged;
// empty is dropped unless show_empty is true.
TEST(DirectoryTree, FolderRulesInWithHiddenMode) {
  TempFolder dir;
  dir.write("store/.DS_Store");
  dir.write("mixed/a.md");
  dir.write("mixed/b.txt");
  dir.mkdir("empty");
  dir.mkdir(".cache");
  EXPECT_EQ(summary(with_hidden(dir.path(), {"md"})), (Strings{".cache/*", "mixed/", "store/*"}));
  EXPECT_EQ(summary(with_hidden(dir.path(), {})), (Strings{".cache/*", "mixed/", "store/*"}));
  EXPECT_EQ(summary(with_hidden(dir.path(), {"txt"}, true)),
            (Strings{".cache/*", "empty/", "mixed/", "store/*"}));
  // Inside a folder that is shown, the file of a type that is not enabled is flagged rather than
  // left out.
  EXPECT_EQ(summary(child(with_hidden(dir.path(), {"txt"}), "mixed")), (Strings{"a.md*", "b.txt"}));
}

// Pruning is bottom-up: c holds no enabled file, so c is removed, then b, which became empty; a
// survives through keep.
TEST(DirectoryTree, PruningWorksBottomUp) {
  TempFolder dir;
  dir.write("a/b/c/skip.txt");
  dir.write("a/keep/x.md");
  const FileTreeNode root = filtered(dir.path(), {"md"}, false);
  EXPECT_EQ(summary(root), Strings{"a/"});
  EXPECT_EQ(summary(child(root, "a")), Strings{"keep/"});
  EXPECT_EQ(summary(child(filtered(dir.path(), {"md"}, true), "a")), (Strings{"b/", "keep/"}));
}

// The root keeps the path exactly as passed, trailing slash included, and is never flagged hidden
// despite its dot name, while child paths are built from the folder's own path.
TEST(DirectoryTree, RootKeepsThePathAsPassed) {
  TempFolder dir;
  dir.write(".config/settings.md");
  const std::string root_path = dir / ".config/";
  for (const FileTreeNode& root :
       {plain(root_path), filtered(root_path, {"md"}), with_hidden(root_path, {"md"})}) {
    EXPECT_EQ(root.name, ".config");
    EXPECT_EQ(root.path, root_path);
    EXPECT_FALSE(root.is_hidden);
    EXPECT_EQ(root.extension, std::nullopt);
    EXPECT_EQ(child(root, "settings.md").path, dir / ".config/settings.md");
  }
  TempFolder empty;
  // An empty root stays a valid tree with an empty child list rather than being pruned away.
  EXPECT_TRUE(filtered(empty.path(), {}).children->empty());
}

// Error messages per failure: a missing path, a path that is a file, the filesystem root and a
// path ending in "..", and a path with an embedded NUL byte, which reads as missing.
TEST(DirectoryTree, CommandRejections) {
  TempFolder dir;
  const std::string file = dir.write("a.md");
  EXPECT_EQ(read_directory_tree(dir / "missing").error().message, "Directory does not exist");
  EXPECT_EQ(read_directory_tree(file).error().message, "Path is not a directory");
  EXPECT_EQ(read_directory_tree_filtered(file, {}, {}).error().message, "Path is not a directory");
  EXPECT_EQ(read_directory_tree_with_hidden(dir / "missing", {}, false).error().message,
            "Directory does not exist");
  EXPECT_EQ(read_directory_tree("/").error().message, "Failed to build tree");
  EXPECT_EQ(read_directory_tree(dir / "..").error().message, "Failed to build tree");
  EXPECT_EQ(read_directory_tree(dir.path() + std::string("\0x", 2)).error().message,
            "Directory does not exist");
}

// Links inside the tree are followed, but each real folder is walked only once: real is walked
// while alias, leading to the same folder, is listed empty, and zlink stays empty because
// other/deep is walked.
TEST(DirectoryTree, LinksInsideAreFollowedAndEachFolderWalkedOnce) {
  TempFolder dir;
  dir.write("real/doc.md");
  dir.write("other/deep/b.md");
  dir.symlink(dir / "real", "alias");
  dir.symlink(dir.path(), "real/up");  // leads back to the root
  dir.symlink("loop", "loop");         // a link to itself: counts as a file
  dir.symlink("other/deep", "zlink");
  // The real folder is walked and the link beside it, to the same folder, is listed empty;
  // "up" leads to the root, walked already.
  const FileTreeNode root = plain(dir.path());
  // The link loop, which points to itself, sorts among the files.
  EXPECT_EQ(summary(root), (Strings{"alias/", "other/", "real/", "zlink/", "loop"}));
  EXPECT_EQ(summary(child(root, "alias")), Strings{});
  EXPECT_EQ(summary(child(root, "real")), (Strings{"up/", "doc.md"}));
  EXPECT_EQ(summary(child(child(root, "real"), "up")), Strings{});
  EXPECT_EQ(summary(child(child(root, "other"), "deep")), Strings{"b.md"});
  EXPECT_EQ(summary(child(root, "zlink")), Strings{});
  // Empty folders go as ever in the filtered modes.
  EXPECT_EQ(summary(filtered(dir.path(), {"md"})), (Strings{"other/", "real/"}));
  EXPECT_EQ(summary(with_hidden(dir.path(), {"md"})), (Strings{"other/", "real/", "loop*"}));
  // From real, "up" leads out of the opened folder: listed, not walked.
  const FileTreeNode from_real = plain(dir / "real");
  EXPECT_EQ(summary(from_real), (Strings{"up/", "doc.md"}));
  EXPECT_EQ(summary(child(from_real, "up")), Strings{});
}

// A folder without permissions and a name holding a byte that is not valid UTF-8 are left out
// silently, without failing the whole read.
TEST(DirectoryTree, UnreadableSubfolderAndBadNamesAreLeftOut) {
  TempFolder dir;
  dir.write("open/a.md");
  dir.write("locked/b.md");
  dir.write("bad\xFFname.md");
  chmod((dir / "locked").c_str(), 0);
  // The check runs through holds_in_child, which takes the folder root and returns whether the
  // lambda's assertions held; only open/a.md may remain.
  const bool held = testing::holds_in_child(dir.path(), [&] {
    const auto tree = read_directory_tree(dir.path());
    if (!tree) return false;
    const FileTreeNode root = tree->as_node();
    return summary(root) == Strings{"open/"} && summary(child(root, "open")) == Strings{"a.md"};
  });
  EXPECT_TRUE(held);
}

}  // namespace
}  // namespace tavin
