/*
 * Checks how a FileTreeNode becomes JSON. serialize_file_tree_node builds a JSON value, while
 * append_json writes the same text straight into a string, and the two must match byte for byte.
 * The escaping under them is compared with the JSON library's output on random texts:
 * append_json_string, and json_escaped_size with write_json_escaped. A large tree checks that the
 * direct writer sizes its string ahead.
 */
#include "base/file_tree_node.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "framework/json_text.hpp"

namespace tavin {
namespace {

// Engaging children with an empty list makes a folder whose children serialize as [] rather than
// null.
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
  // Keys come in a fixed order. Absent children or extension give null, while an empty extension
  // gives "".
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
  // A default node, with empty name and path, must serialize the same way.
  root.children->push_back(FileTreeNode{});
  std::string direct;
  append_json(direct, root);
  EXPECT_EQ(direct, serialize_file_tree_node(root).dump());

  std::string text;
  framework::append_json_string(text, awkward);
  EXPECT_EQ(text, nlohmann::json(awkward).dump());
  text.clear();
  // An invalid byte becomes U+FFFD, so the result is compared with fixed text rather than the
  // library's output.
  framework::append_json_string(text, "bad \xFF byte");
  EXPECT_EQ(text, "\"bad \xEF\xBF\xBD byte\"");
}

TEST(FileTreeNodeJson, EscapesEqualTheJsonLibrarysAtEveryPlaceInAWord) {
  // Texts of every length around the eight-byte steps, with escapes anywhere in them.
  const std::string pieces[] = {"a",
                                "Z",
                                "\"",
                                "\\",
                                "\n",
                                "\x01",
                                "\x1F",
                                " ",
                                "/",
                                "\x7F",
                                "\xC3\xA9",
                                "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80"};
  // The fixed seed keeps the 2000 random texts the same on every run; each text holds 0 to 23
  // pieces.
  std::mt19937 random(3);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) {
      // Mostly plain bytes, so that whole clean words occur.
      text += random() % 3 ? std::string(1, static_cast<char>('a' + random() % 26))
                           : pieces[random() % std::size(pieces)];
    }
    std::string quoted;
    framework::append_json_string(quoted, text);
    ASSERT_EQ(quoted, nlohmann::json(text).dump()) << round;
    // The buffer is sized by json_escaped_size alone, so write_json_escaped ending exactly at its
    // end shows the size is exact.
    std::string bare(framework::json_escaped_size(text), '\0');
    ASSERT_EQ(framework::write_json_escaped(bare.data(), text), bare.data() + bare.size());
    EXPECT_EQ('"' + bare + '"', quoted) << round;
  }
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
