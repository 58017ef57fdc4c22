#include "commands/filesystem/file_tree_node.hpp"

#include <gtest/gtest.h>

namespace tavin {
namespace {

TEST(FileTreeNodeJson, EveryKeyInOrderWithNullsForAbsentValues) {
  FileTreeNode root;
  root.name = "proj";
  root.path = "/p/proj";
  root.is_directory = true;
  root.children.emplace();
  FileTreeNode readme;
  readme.name = "README";
  readme.path = "/p/proj/README";
  FileTreeNode empty_ext;
  empty_ext.name = "file.";
  empty_ext.path = "/p/proj/file.";
  empty_ext.extension = "";
  empty_ext.is_hidden = true;
  root.children->push_back(readme);
  root.children->push_back(empty_ext);
  EXPECT_EQ(serialize_file_tree_node(root).dump(),
            R"({"name":"proj","path":"/p/proj","isDirectory":true,"isArchive":false,)"
            R"("isHidden":false,"children":[)"
            R"({"name":"README","path":"/p/proj/README","isDirectory":false,"isArchive":false,)"
            R"("isHidden":false,"children":null,"extension":null},)"
            R"({"name":"file.","path":"/p/proj/file.","isDirectory":false,"isArchive":false,)"
            R"("isHidden":true,"children":null,"extension":""}],"extension":null})");
}

}  // namespace
}  // namespace tavin
