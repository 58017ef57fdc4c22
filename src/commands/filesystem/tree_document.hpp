#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/directory_listing.hpp"
#include "base/file_tree_node.hpp"

namespace tavin {

// A whole tree as the tree commands reply with it, made of the folder listings the walk read:
// each entry records what the tree made of it (left out, file, archive or folder, hidden, the
// form of its extension, the folder listing below it), and a child's path is its folder's path
// and its name, put together only when written. A tree of a hundred thousand entries is then a
// few allocations per folder, written as JSON in one pass and freed at once.
class TreeDocument {
 public:
  // What a tree made of an entry, in DirectoryEntry::tree_mark.
  enum Kind : std::uint8_t { kLeftOut = 0, kFile = 1, kArchive = 2, kFolder = 3 };
  enum ExtensionForm : std::uint8_t {
    kNoExtension = 0,   // null
    kAsWritten = 4,     // the text after the name's last "."
    kAsciiLowered = 8,  // the same with its ASCII letters lower-cased
    kKept = 12,         // another text, kept with kept_extension
  };
  static constexpr std::uint8_t kHidden = 16;
  // DirectoryEntry::tree_folder of a folder listed without its contents.
  static constexpr std::uint32_t kNoFolder = std::numeric_limits<std::uint32_t>::max();

  static Kind kind(const DirectoryEntry& entry) { return Kind(entry.tree_mark & 3); }
  static ExtensionForm extension_form(const DirectoryEntry& entry) {
    return ExtensionForm(entry.tree_mark & 12);
  }
  static bool hidden(const DirectoryEntry& entry) { return (entry.tree_mark & kHidden) != 0; }
  static void mark(DirectoryEntry& entry, Kind kind, ExtensionForm extension, bool hidden) {
    entry.tree_mark = static_cast<std::uint8_t>(
        static_cast<unsigned>(kind) | static_cast<unsigned>(extension) | (hidden ? kHidden : 0u));
  }

  // A tree of the folder at `path` as passed; the root entry is to be filled in.
  explicit TreeDocument(std::string_view path);
  TreeDocument(TreeDocument&&) = default;
  TreeDocument& operator=(TreeDocument&&) = default;

  std::string_view path() const { return path_; }
  // The root as an entry: its name is the path's last component, its children are a folder's.
  DirectoryEntry& root() { return root_; }
  const DirectoryEntry& root() const { return root_; }

  // Keeps a folder's listing for its entries to be marked; its index for tree_folder.
  std::uint32_t add_folder(DirectoryListing listing);
  // A folder's entries; they stay in place while folders are added.
  std::span<DirectoryEntry> entries(std::uint32_t folder) { return folders_[folder].entries; }
  std::span<const DirectoryEntry> entries(std::uint32_t folder) const {
    return folders_[folder].entries;
  }
  bool plain_names(std::uint32_t folder) const { return folders_[folder].plain_names; }
  // Drops the folder and every one added after it (all below it, when it was just built).
  void drop_folders_from(std::uint32_t folder) { folders_.resize(folder); }

  void keep_extension(const DirectoryEntry& entry, std::string_view text);
  std::string_view kept_extension(const DirectoryEntry& entry) const;
  // The extension an entry's mark gives, when it has one; one to be ASCII-lowered is given as
  // written in the name, and folded as it is written out.
  std::string_view extension_as_marked(const DirectoryEntry& entry) const;

  // The same tree as FileTreeNode records.
  FileTreeNode as_node() const;

  // The size of the JSON text append_json writes: measured once, since the tree does not change
  // once built.
  std::size_t json_size() const;

 private:
  friend void append_json(std::string& out, const TreeDocument& tree);
  struct Measured {
    std::size_t text = 0;
    std::size_t longest_path = 0;
  };
  const Measured& measured() const;

  std::string_view keep(std::string_view text);

  // Before path_, which is kept in them.
  std::vector<std::unique_ptr<char[]>> texts_;
  std::vector<DirectoryListing> folders_;
  std::unordered_map<const DirectoryEntry*, std::string_view> kept_extensions_;
  std::string_view path_;
  DirectoryEntry root_;
  mutable std::optional<Measured> measured_;
};

// The largest tree reply, as JSON text: the page holds the whole tree, and a folder of long paths
// (a hundred thousand files under a deep path) would otherwise fill gigabytes in both processes.
inline constexpr std::size_t kTreeReplyLimit = std::size_t(64) << 20;

// Why the tree is not sent, when its reply would pass kTreeReplyLimit.
std::optional<std::string> tree_too_large(const TreeDocument& tree);

// The JSON text of the root FileTreeNode, written in one allocation of the exact size.
void append_json(std::string& out, const TreeDocument& tree);

}  // namespace tavin
