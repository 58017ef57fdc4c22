#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/filesystem/directory_listing.hpp"
#include "commands/filesystem/file_tree_node.hpp"

namespace tavin {

// A whole tree as the tree commands reply with it, kept flat: one array of nodes whose names
// point into the folder listings they came from, and no paths at all (a child's path is its
// folder's path and its name, put together only when written). A tree of a hundred thousand
// entries is then a few allocations per folder, written as JSON in one pass and freed at once.
class TreeDocument {
 public:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  struct Node {
    std::string_view name;
    std::string_view extension;  // when has_extension
    std::uint32_t first_child = kNone;
    std::uint32_t next_sibling = kNone;
    bool is_directory = false;  // a folder has a children list, maybe empty; others have none
    bool is_archive = false;
    bool is_hidden = false;
    bool has_extension = false;
  };

  // A tree of the folder at `path` as passed; its root is nodes[0], to be added.
  explicit TreeDocument(std::string_view path) : path_(keep(path)) {}
  TreeDocument(TreeDocument&&) = default;
  TreeDocument& operator=(TreeDocument&&) = default;

  std::vector<Node> nodes;

  std::string_view path() const { return path_; }
  // Keeps what nodes' names point into for as long as the tree lives.
  void keep(DirectoryListing listing) { listings_.push_back(std::move(listing)); }
  std::string_view keep(std::string_view text);

  // The same tree as FileTreeNode records.
  FileTreeNode as_node() const;

 private:
  // Before path_, which is kept in them.
  std::vector<std::unique_ptr<char[]>> texts_;
  std::vector<DirectoryListing> listings_;
  std::string_view path_;
};

// The JSON text of the root FileTreeNode, written in one allocation of the exact size.
void append_json(std::string& out, const TreeDocument& tree);

}  // namespace tavin
