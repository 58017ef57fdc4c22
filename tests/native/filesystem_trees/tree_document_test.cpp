// The compact tree and its own JSON writer against the node records and their JSON value, on
// random folders, and the listing's sort against the node sort.

#include "commands/filesystem/tree_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "base/name_rules.hpp"
#include "base/tree_order.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/tree_commands.hpp"
#include "framework/reply_json.hpp"
#include "tests/native/support/temp_folder.hpp"

namespace tavin {
namespace {

using testing::TempFolder;

// Names that meet every rule: case ties, non-ASCII lower-casing, escapes, dots, archives,
// excluded and env or ignore names.
const std::vector<std::string> kNames = {"a",
                                         "B",
                                         "readme",
                                         "README",
                                         "Zeta",
                                         "\xC3\x84pfel",
                                         "zebra",
                                         "\xCE\xA3\xCE\xA3",
                                         "\xC7\x85",
                                         "\xC4\xB0x",
                                         "\xE2\x84\xAA",
                                         "q\"uote",
                                         "back\\slash",
                                         "tab\tname",
                                         "\x01"
                                         "ctl",
                                         "emoji\xF0\x9F\x98\x80",
                                         "file.",
                                         ".git",
                                         ".env",
                                         ".env.local",
                                         ".gitignore",
                                         "build.ignore",
                                         ".DS_Store",
                                         "x y",
                                         "x.y",
                                         "a.ZIP",
                                         "b.tar.GZ",
                                         ".backup.zip",
                                         "song.MP3",
                                         "data.exe",
                                         "logo.PNG",
                                         "notes.md",
                                         "N.Md",
                                         "a.b.c",
                                         "..dots",
                                         "Module12.ts"};
// These are appended to a base name: case variants, env-like and "local" suffixes, a lone dot for
// an empty extension, and "" for none.
const std::vector<std::string> kSuffixes = {"", ".md", ".MD", ".png", ".env", ".local", "."};

// Fills the folder `at` (relative to dir, "" for the top) with 0 to 7 random entries. Below depth
// 4, kinds 0 to 2 (three in ten) become folders filled recursively. At depth 4 those kinds fall
// through to plain files, which caps the nesting.
void random_folder(const TempFolder& dir, const std::string& at, std::mt19937& random, int depth) {
  const int entries = std::uniform_int_distribution<int>(0, 7)(random);
  for (int i = 0; i < entries; ++i) {
    std::string name = kNames[random() % kNames.size()] + kSuffixes[random() % kSuffixes.size()];
    // One name in four gets a digit from 0 to 2, which makes near-duplicates such as "a.md1"
    // beside "a.md".
    if (random() % 4 == 0) name += std::to_string(random() % 3);
    const std::string relative = at.empty() ? name : at + "/" + name;
    // A name already taken is skipped, or mkdir and write would meet an existing entry.
    // symlink_status makes a dangling symlink count as taken too.
    if (std::filesystem::exists(std::filesystem::symlink_status(dir / relative))) continue;
    // Kind 3 gives an empty folder and kind 4 a symlink; everything else is an empty file.
    const unsigned kind = random() % 10;
    if (kind < 3 && depth < 4) {
      dir.mkdir(relative);
      random_folder(dir, relative, random, depth + 1);
    } else if (kind == 3) {
      dir.mkdir(relative);
    } else if (kind == 4) {
      // Up to the root, or to a sibling that may or may not be there.
      dir.symlink(random() % 2 ? dir.path() : dir / kNames[random() % kNames.size()], relative);
    } else {
      dir.write(relative);
    }
  }
}

// dump(-1) writes compact JSON with no spaces. ensure_ascii false keeps UTF-8 unescaped, and
// replace swaps invalid UTF-8 for a replacement character instead of throwing. The reply writer
// must produce these exact bytes.
std::string node_json(const FileTreeNode& node) {
  return serialize_file_tree_node(node).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

// Whether every folder's children are in tree_node_less order and each path is its folder's
// joined with its name.
bool well_formed(const FileTreeNode& node) {
  // A file node has no children list and so is trivially well formed.
  if (!node.children) return true;
  if (!std::is_sorted(node.children->begin(), node.children->end(), tree_node_less)) return false;
  // A root given with a trailing slash already ends in "/". Adding another would make every child
  // path "dir//name" and fail the comparison.
  const std::string folder = node.path.ends_with('/') ? node.path : node.path + "/";
  return std::all_of(node.children->begin(), node.children->end(), [&](const FileTreeNode& child) {
    return child.path == folder + child.name && well_formed(child);
  });
}

// Twelve seeds are used. For each one, every reader over every extension set and show_empty value,
// from both spellings of the root, must succeed. Its reply must equal the node-record JSON byte
// for byte, and its nodes must be well formed.
TEST(TreeDocument, RepliesEqualTheNodeRecordsJsonOnRandomFolders) {
  using Strings = std::vector<std::string>;
  // The sets cover none, a mixed-case set with an empty entry, and "local", which matches the
  // extension of ".env.local".
  const Strings sets[] = {{}, {"md", "env"}, {"MD", "png", ""}, {"local"}};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    TempFolder dir;
    std::mt19937 random(seed);
    random_folder(dir, "", random, 0);
    // Reading from the root with and without a trailing slash checks that the child paths come out
    // right either way.
    for (const std::string& root : {dir.path(), dir.path() + "/"}) {
      std::vector<CommandResult<TreeDocument>> trees;
      trees.push_back(read_directory_tree(root));
      for (const Strings& set : sets) {
        for (const bool show_empty : {false, true}) {
          trees.push_back(read_directory_tree_filtered(root, set, show_empty));
          trees.push_back(read_directory_tree_with_hidden(root, set, show_empty));
        }
      }
      for (const CommandResult<TreeDocument>& tree : trees) {
        // ASSERT ends the test here because dereferencing a failed result below would be invalid.
        ASSERT_TRUE(tree.has_value()) << tree.error().message;
        // as_node converts the compact tree to node records, so one tree yields both outputs under
        // comparison.
        const FileTreeNode node = tree->as_node();
        EXPECT_EQ(framework::reply_json(*tree), node_json(node)) << "seed " << seed;
        EXPECT_TRUE(well_formed(node)) << "seed " << seed;
      }
    }
  }
}

// build_tree on a plain file gives a single node with null children and isDirectory false. The
// extension keeps its case, "MD".
TEST(TreeDocument, ARootThatIsNoFolderIsOneFileNode) {
  TempFolder dir;
  const std::string file = dir.write("notes.MD");
  // Taken while the root is replaced, say: the builders judge what they meet.
  const std::optional<FileTreeNode> node = build_tree(file);
  ASSERT_TRUE(node);
  // The expected key order is name, path, isDirectory, isArchive, isHidden, children, extension.
  // ordered_json keeps keys in insertion order, so the serializer's order shows here.
  EXPECT_EQ(node_json(*node), R"({"name":"notes.MD","path":")" + file +
                                  R"(","isDirectory":false,"isArchive":false,"isHidden":false,)"
                                  R"("children":null,"extension":"MD"})");
}

// Runs 200 rounds of up to 39 names each. Sorting DirectoryEntry records and FileTreeNode records
// built from the same names must give the same order. Among equal names it must also give the same
// element, so both sorts must be stable.
TEST(TreeOrder, ListingSortEqualsTheNodeSort) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::size_t count = random() % 40;
    std::vector<std::string> names;
    std::vector<DirectoryEntry> entries;
    std::vector<FileTreeNode> nodes;
    for (std::size_t i = 0; i < count; ++i) {
      // Long names that differ, or tie, only in the case of a letter anywhere in them.
      std::string name = kNames[random() % kNames.size()] + kSuffixes[random() % kSuffixes.size()];
      // A shared long tail makes names differ only late, so the comparison is checked well past
      // short prefixes.
      if (random() % 2) name += "-Long-Common-Part" + kNames[random() % kNames.size()];
      for (char& c : name) {
        // Flips the case of one ASCII letter in four. For example 'a' (0x61) XOR 0x20 gives 'A'
        // (0x41). The cast to unsigned char keeps UTF-8 bytes above 0x7F valid for isalpha.
        if (std::isalpha(static_cast<unsigned char>(c)) && random() % 4 == 0) c ^= 0x20;
      }
      names.push_back(std::move(name));
    }
    for (std::size_t i = 0; i < count; ++i) {
      const bool folder = random() % 3 == 0;
      // The index tells equal names apart, so stability shows.
      entries.push_back({names[i], folder, false, is_archive_name(names[i])});
      FileTreeNode node;
      node.name = names[i];
      node.path = std::to_string(i);
      node.is_directory = folder;
      node.is_archive = !folder && is_archive_name(names[i]);
      nodes.push_back(std::move(node));
    }
    // Both sorts run on inputs in the same order, so any difference comes from the comparison or
    // from a lack of stability.
    sort_directory_entries(entries);
    sort_tree_nodes(nodes);
    ASSERT_EQ(entries.size(), nodes.size());
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(entries[i].name, nodes[i].name) << "round " << round << " at " << i;
      // The pointers are equal only if the entry's name refers to the very string stored in names.
      // Together with the node's path holding its index, this tells which of several equal names
      // landed at this position.
      EXPECT_EQ(entries[i].name.data(), names[std::stoul(nodes[i].path)].data())
          << "round " << round << " at " << i;
    }
  }
}

}  // namespace
}  // namespace tavin
