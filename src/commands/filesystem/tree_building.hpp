#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/directory_listing.hpp"
#include "base/name_rules.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/tree_document.hpp"

// Pieces the three builders share. A step marks an entry with what the tree makes of it; an
// entry left unmarked is left out.
namespace tavin::tree_building {

// A plain file or an archive, its extension as written.
inline void mark_file(DirectoryEntry& entry, TreeDocument::Kind kind = TreeDocument::kFile) {
  TreeDocument::mark(
      entry, kind,
      name_extension(entry.name) ? TreeDocument::kAsWritten : TreeDocument::kNoExtension, false);
}

// A folder with the listing below it, or kNoFolder for one listed without its contents.
inline void mark_folder(DirectoryEntry& entry, std::uint32_t folder, bool hidden = false) {
  TreeDocument::mark(entry, TreeDocument::kFolder, TreeDocument::kNoExtension, hidden);
  entry.tree_folder = folder;
}

inline void leave_out(DirectoryEntry& entry) { entry.tree_mark = TreeDocument::kLeftOut; }

// The entries marked to be shown below a folder entry.
template <class Visit>
void for_each_child(const TreeDocument& tree, const DirectoryEntry& folder, Visit&& visit) {
  if (folder.tree_folder == TreeDocument::kNoFolder) return;
  for (const DirectoryEntry& child : tree.entries(folder.tree_folder)) {
    if (TreeDocument::kind(child) != TreeDocument::kLeftOut) visit(child);
  }
}

inline bool is_empty_folder(const TreeDocument& tree, const DirectoryEntry& folder) {
  bool empty = true;
  for_each_child(tree, folder, [&](const DirectoryEntry&) { empty = false; });
  return empty;
}

// Leaves out a folder entry that was just built, dropping the listings below it.
inline void prune(TreeDocument& tree, DirectoryEntry& folder) {
  if (folder.tree_folder != TreeDocument::kNoFolder) tree.drop_folders_from(folder.tree_folder);
  leave_out(folder);
}

// Appends a name to the build's path for as long as it lives.
class PathStep {
 public:
  PathStep(std::string& path, std::string_view name) : path_(path), size_(path.size()) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
  }
  ~PathStep() { path_.resize(size_); }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

 private:
  std::string& path_;
  std::size_t size_;
};

// Lists the folder at build.path into the tree, marks `folder` as that folder and each of its
// entries with the mode's step. False, and `folder` unmarked, when the folder cannot be listed;
// no entries when this walk has walked it already.
template <class Step>
bool listed_folder(TreeBuild& build, DirectoryEntry& folder, Step&& step) {
  std::optional<DirectoryListing> listing = build.walk.listing(build.path);
  if (!listing) return false;
  if (!build.walk.enter(listing->identity)) {
    mark_folder(folder, TreeDocument::kNoFolder);
    return true;
  }
  const std::uint32_t index = build.tree.add_folder(std::move(*listing));
  mark_folder(folder, index);
  const std::span<DirectoryEntry> entries = build.tree.entries(index);
  const auto is_folder_link = [](const DirectoryEntry& e) { return e.is_link && e.is_directory; };
  if (std::none_of(entries.begin(), entries.end(), is_folder_link)) {
    for (DirectoryEntry& entry : entries) step(entry);
    return true;
  }
  // Real folders before links, so that a link beside the folder it names is the one shown empty.
  for (const bool links : {false, true}) {
    for (DirectoryEntry& entry : entries) {
      if (is_folder_link(entry) == links) step(entry);
    }
  }
  return true;
}

// Marks a folder entry: a link leading out of the opened folder is listed, not walked. False when
// the folder cannot be listed (it stays unmarked).
template <class Step>
bool entry_folder(TreeBuild& build, DirectoryEntry& entry, Step&& step) {
  const PathStep into(build.path, entry.name);
  if (entry.is_link && !build.walk.leads_inside(build.path)) {
    mark_folder(entry, TreeDocument::kNoFolder);
    return true;
  }
  return listed_folder(build, entry, std::forward<Step>(step));
}

}  // namespace tavin::tree_building
