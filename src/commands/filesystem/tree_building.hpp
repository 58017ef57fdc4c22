#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/filesystem/directory_listing.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/name_rules.hpp"
#include "commands/filesystem/tree_document.hpp"

// Pieces the three builders share.
namespace tavin::tree_building {

using Node = TreeDocument::Node;
constexpr std::uint32_t kNone = TreeDocument::kNone;

inline std::uint32_t add(TreeDocument& tree, const Node& node) {
  tree.nodes.push_back(node);
  return static_cast<std::uint32_t>(tree.nodes.size() - 1);
}

// A plain file node, its extension as written.
inline Node file_node(std::string_view name) {
  Node node;
  node.name = name;
  if (const auto extension = name_extension(name)) {
    node.extension = *extension;
    node.has_extension = true;
  }
  return node;
}

inline Node archive_node(std::string_view name) {
  Node node = file_node(name);
  node.is_archive = true;
  return node;
}

// A folder without its contents so far; one this walk does not enter stays so.
inline Node folder_node(std::string_view name) {
  Node node;
  node.name = name;
  node.is_directory = true;
  return node;
}

// Drops a node that was just built, with everything below it (added after it).
inline void drop(TreeDocument& tree, std::uint32_t index) { tree.nodes.resize(index); }

// The children of a folder node, in order.
template <class Visit>
void for_each_child(const TreeDocument& tree, std::uint32_t folder, Visit&& visit) {
  for (std::uint32_t child = tree.nodes[folder].first_child; child != kNone;
       child = tree.nodes[child].next_sibling) {
    visit(tree.nodes[child]);
  }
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

// Lists the folder at build.path and adds its node, turning each entry into a child with the
// mode's step, in tree order. kNone when the folder cannot be listed; no children when this walk
// has walked it already.
template <class Step>
std::uint32_t listed_folder_node(TreeBuild& build, std::string_view name, Step&& step) {
  std::optional<DirectoryListing> listing = build.walk.listing(build.path);
  if (!listing) return kNone;
  const std::uint32_t folder = add(build.tree, folder_node(name));
  if (!build.walk.enter(listing->identity)) return folder;
  // The names stay where they are when the listing moves into the tree.
  const std::span<const DirectoryEntry> entries(listing->entries);
  build.tree.keep(std::move(*listing));
  std::uint32_t last = kNone;
  const auto append = [&](std::uint32_t child) {
    if (child == kNone) return;
    if (last == kNone) {
      build.tree.nodes[folder].first_child = child;
    } else {
      build.tree.nodes[last].next_sibling = child;
    }
    last = child;
  };
  // The listing comes sorted, so the children are made in tree_node_less order.
  const auto is_folder_link = [](const DirectoryEntry& e) { return e.is_link && e.is_directory; };
  if (std::none_of(entries.begin(), entries.end(), is_folder_link)) {
    for (const DirectoryEntry& entry : entries) append(step(entry));
    return folder;
  }
  // Real folders before links, so that a link beside the folder it names is the one shown empty.
  std::vector<std::uint32_t> built(entries.size(), kNone);
  for (const bool links : {false, true}) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (is_folder_link(entries[i]) == links) built[i] = step(entries[i]);
    }
  }
  for (const std::uint32_t child : built) append(child);
  return folder;
}

// The node of a folder entry: a link leading out of the opened folder is listed, not walked.
template <class Step>
std::uint32_t entry_folder_node(TreeBuild& build, const DirectoryEntry& entry, Step&& step) {
  const PathStep into(build.path, entry.name);
  if (entry.is_link && !build.walk.leads_inside(build.path)) {
    return add(build.tree, folder_node(entry.name));
  }
  return listed_folder_node(build, entry.name, std::forward<Step>(step));
}

}  // namespace tavin::tree_building
