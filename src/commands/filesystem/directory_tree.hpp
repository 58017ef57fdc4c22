#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/filesystem/directory_listing.hpp"
#include "commands/filesystem/file_tree_node.hpp"
#include "commands/filesystem/name_rules.hpp"

// The three tree builders. Each builds the whole tree below a path; the root never meets a hidden
// or empty-folder rule. Links to folders are followed, but a folder already on the current walk
// path is not entered again, so a link cycle ends; entries that cannot be listed or named are
// left out silently.
namespace tavin {

// The plain tree: hidden entries and excluded types left out; empty folders stay.
std::optional<FileTreeNode> build_tree(const std::string& path);

// The project tree: only enabled extensions (and env and ignore files); empty folders pruned
// bottom-up unless show_empty_folders.
std::optional<FileTreeNode> build_tree_filtered(const std::string& path,
                                                const ExtensionSet& allowed,
                                                bool show_empty_folders);

// The filtered selection, with what it would leave out for being hidden or not enabled kept and
// flagged is_hidden.
std::optional<FileTreeNode> build_tree_with_hidden(const std::string& path,
                                                   const ExtensionSet& allowed,
                                                   bool show_empty_folders);

// The folders entered on the way down from the root to the folder being listed.
class WalkPath {
 public:
  bool contains(const FolderIdentity& folder) const;
  void push(const FolderIdentity& folder) { folders_.push_back(folder); }
  void pop() { folders_.pop_back(); }

 private:
  std::vector<FolderIdentity> folders_;
};

// The per-entry step of each builder: the entry's node, or nothing when it is left out.
std::optional<FileTreeNode> entry_node(const std::string& folder_path, const DirectoryEntry& entry,
                                       WalkPath& walk);
std::optional<FileTreeNode> entry_node_filtered(const std::string& folder_path,
                                                const DirectoryEntry& entry,
                                                const ExtensionSet& allowed,
                                                bool show_empty_folders, WalkPath& walk);
std::optional<FileTreeNode> entry_node_with_hidden(const std::string& folder_path,
                                                   const DirectoryEntry& entry,
                                                   const ExtensionSet& allowed,
                                                   bool show_empty_folders, WalkPath& walk);

}  // namespace tavin
