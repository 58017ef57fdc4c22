#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "base/directory_listing.hpp"
#include "base/file_tree_node.hpp"
#include "base/listing_prefetch.hpp"
#include "base/name_rules.hpp"
#include "commands/filesystem/tree_document.hpp"

// The three tree builders. Each builds the whole tree below a path; the root never meets a hidden
// or empty-folder rule. Links to folders inside the opened folder are followed, each real folder
// once (see TreeWalk); entries that cannot be listed or named are left out silently.
namespace tavin {

// The plain tree: hidden entries and excluded types left out; empty folders stay.
std::optional<TreeDocument> build_tree_document(const std::string& path);
// The same as FileTreeNode records (an archive's extraction folder).
std::optional<FileTreeNode> build_tree(const std::string& path);

// The project tree: only enabled extensions (and env and ignore files); empty folders pruned
// bottom-up unless show_empty_folders.
std::optional<TreeDocument> build_tree_filtered(const std::string& path,
                                                const ExtensionSet& allowed,
                                                bool show_empty_folders);

// The filtered selection, with what it would leave out for being hidden or not enabled kept and
// flagged is_hidden.
std::optional<TreeDocument> build_tree_with_hidden(const std::string& path,
                                                   const ExtensionSet& allowed,
                                                   bool show_empty_folders);

// What one walk has seen. A link to a folder is followed only when its target lies inside the
// opened folder, and each real folder (device and inode) is walked at most once, so a link to
// "/" or links doubling at each level cannot blow a tree up; a folder not walked is still listed,
// with no children. Listings are made ahead on other threads (`enters` tells which real folders
// the mode goes into), but the walk itself takes them in its own order.
class TreeWalk {
 public:
  TreeWalk(const std::string& root, ListingPrefetch::Enters enters);
  // The listing of a folder in tree order; nothing when it cannot be listed.
  std::optional<DirectoryListing> listing(const std::string& path) { return prefetch_.take(path); }
  // Whether a folder may be walked now; it counts as walked from here on.
  bool enter(const FolderIdentity& folder) { return walked_.insert(folder).second; }
  // Whether the folder a link at `path` leads to lies inside the opened folder.
  bool leads_inside(const std::string& path) const;

 private:
  std::string root_;  // the opened folder's real path; empty when it has none
  std::unordered_set<FolderIdentity, FolderIdentityHash> walked_;
  ListingPrefetch prefetch_;
};

// A tree being built: the tree, the walk, and the path of the folder whose entries are being
// judged.
struct TreeBuild {
  TreeDocument& tree;
  TreeWalk& walk;
  std::string path;
};

// The per-entry step of each builder: marks the entry with its node (building what is below it),
// or leaves it unmarked when it is left out.
void entry_node(TreeBuild& build, DirectoryEntry& entry);
void entry_node_filtered(TreeBuild& build, DirectoryEntry& entry, const ExtensionSet& allowed,
                         bool show_empty_folders);
void entry_node_with_hidden(TreeBuild& build, DirectoryEntry& entry, const ExtensionSet& allowed,
                            bool show_empty_folders);

}  // namespace tavin
