/*
 * Pins down tree_node_less and sort_tree_nodes on hand-built nodes. Names compare by their
 * lower-cased bytes, and folders and archives together sort ahead of plain files. The sort keeps
 * input order among names that tie. The helpers build bare file nodes: folder adds an empty
 * children list and archive sets the archive flag.
 */
#include "base/tree_order.hpp"

#include <gtest/gtest.h>

#include <clocale>

namespace tavin {
namespace {

FileTreeNode file(std::string name, std::string path = "") {
  FileTreeNode node;
  node.name = std::move(name);
  node.path = std::move(path);
  return node;
}

FileTreeNode folder(std::string name) {
  FileTreeNode node = file(std::move(name));
  node.is_directory = true;
  // emplace gives the folder a present but empty children list, which sets it apart from a file's
  // absent list.
  node.children.emplace();
  return node;
}

FileTreeNode archive(std::string name) {
  FileTreeNode node = file(std::move(name));
  node.is_archive = true;
  return node;
}

TEST(TreeOrder, NamesCompareLowerCasedAsBytes) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // "a b" comes before "a.b" because space (0x20) is below '.' (0x2E), and "a" comes before "ab"
  // as its prefix. A lower-cased letter encoded in bytes above 0x7F sorts after every ASCII
  // letter.
  const std::pair<const char*, const char*> before[] = {
      {"a.md", "B.md"},         {"a b", "a.b"}, {"alpha", "Zeta"},
      {"zebra.md", "Äpfel.md"}, {"a", "ab"},    {"ΣΑΣ", "σασα"},
  };
  for (const auto& [first, second] : before) {
    EXPECT_TRUE(tree_node_less(file(first), file(second))) << first << " < " << second;
    EXPECT_FALSE(tree_node_less(file(second), file(first))) << second << " !< " << first;
  }
  // Names that are equal once lower-cased are never less than each other, so only stability
  // decides their order.
  EXPECT_FALSE(tree_node_less(file("README"), file("readme")));
  EXPECT_FALSE(tree_node_less(file("readme"), file("README")));
}

TEST(TreeOrder, ContainersFirstFoldersAndArchivesTogether) {
  EXPECT_TRUE(tree_node_less(folder("z"), file("a")));
  // An archive is a container, so a plain file never precedes one whatever the names. Within the
  // container group, names decide, as in folder "a" before archive "b.zip".
  EXPECT_FALSE(tree_node_less(file("a"), archive("z.zip")));
  EXPECT_TRUE(tree_node_less(archive("b.zip"), folder("c")));
  EXPECT_TRUE(tree_node_less(folder("a"), archive("b.zip")));
}

TEST(TreeOrder, SortIsStableAndAgreesWithTheComparison) {
  std::vector<FileTreeNode> nodes = {file("b.md"),
                                     file("README", "first"),
                                     folder("src"),
                                     file("Äpfel.md"),
                                     file("readme", "second"),
                                     archive("a.zip"),
                                     file("a b"),
                                     file("a.b"),
                                     folder("Docs")};
  std::vector<FileTreeNode> expected = nodes;
  std::stable_sort(expected.begin(), expected.end(), tree_node_less);
  sort_tree_nodes(nodes);
  std::vector<std::string> got;
  std::vector<std::string> want;
  for (const auto& node : nodes) got.push_back(node.name + node.path);
  for (const auto& node : expected) want.push_back(node.name + node.path);
  EXPECT_EQ(got, want);
  // Traced, "a.zip", "Docs" and "src" form the container group ordered a, d, s. The files follow,
  // with "a b" before "a.b". "README" and "readme" tie and keep their input order, "first" then
  // "second".
  EXPECT_EQ(got, (std::vector<std::string>{"a.zip", "Docs", "src", "a b", "a.b", "b.md",
                                           "READMEfirst", "readmesecond", "Äpfel.md"}));
}

}  // namespace
}  // namespace tavin
