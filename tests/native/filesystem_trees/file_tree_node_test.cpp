#include "commands/filesystem/file_tree_node.hpp"

#include <gtest/gtest.h>

#include "framework/json_text.hpp"

namespace tavin {
namespace {

FileTreeNode unwalked_folder(std::string name, std::string path) {
  FileTreeNode node;
  node.name = std::move(name);
  node.path = std::move(path);
  node.is_directory = true;
  node.children.emplace();
  return node;
}

TEST(FileTreeNodeJson, EveryKeyInOrderWithNullsForAbsentValues) {
  FileTreeNode root = unwalked_folder("proj", "/p/proj");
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

TEST(FileTreeNodeJson, DirectWriterMatchesTheJsonValue) {
  std::string awkward;
  for (int c = 0; c < 0x80; ++c) awkward.push_back(static_cast<char>(c));
  awkward += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  FileTreeNode root = unwalked_folder(awkward, "/p/" + awkward);
  FileTreeNode archive;
  archive.name = "a \"quoted\".zip";
  archive.path = "/p/a \"quoted\".zip";
  archive.is_archive = true;
  archive.extension = "zip";
  root.children->push_back(archive);
  root.children->push_back(FileTreeNode{});
  std::string direct;
  append_json(direct, root);
  EXPECT_EQ(direct, serialize_file_tree_node(root).dump());

  std::string text;
  framework::append_json_string(text, awkward);
  EXPECT_EQ(text, nlohmann::json(awkward).dump());
  text.clear();
  framework::append_json_string(text, "bad \xFF byte");
  EXPECT_EQ(text, "\"bad \xEF\xBF\xBD byte\"");
}

TEST(FileTreeNodeJson, ALargeTreeIsWrittenWithoutGrowingTheReply) {
  // Names without escapes, all flags false and both nulls: the longest fixed text a node has.
  FileTreeNode root = unwalked_folder("r", "/r");
  for (int i = 0; i < 5000; ++i) {
    FileTreeNode file;
    file.name = "f" + std::to_string(i);
    file.path = "/r/" + file.name;
    root.children->push_back(std::move(file));
  }
  std::string direct;
  append_json(direct, root);
  EXPECT_EQ(direct, serialize_file_tree_node(root).dump());
  // Grown at the end, the text would sit in about twice the room it needs.
  EXPECT_LT(direct.capacity(), direct.size() + direct.size() / 10);
}

}  // namespace
}  // namespace tavin
