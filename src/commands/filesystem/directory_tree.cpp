#include "commands/filesystem/directory_tree.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "commands/filesystem/path_names.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "commands/filesystem/tree_building.hpp"
#include "commands/filesystem/unicode_text.hpp"

namespace tavin {
namespace {

// The node of a path given from outside: nothing without a last component or valid UTF-8; a
// plain file node when it is not a folder (unreadable attributes count as not a folder).
template <class Step>
std::optional<FileTreeNode> root_node(const std::string& path, ListingPrefetch::Enters enters,
                                      Step&& step) {
  if (path_has_nul(path) || !is_valid_utf8(path)) return std::nullopt;
  const std::optional<std::string_view> name = last_path_component(path);
  if (!name) return std::nullopt;
  struct stat st {};
  if (stat_path(path, st) != 0 || !S_ISDIR(st.st_mode)) {
    return tree_building::file_node(std::string(*name), path);
  }
  TreeWalk walk(path, std::move(enters));
  return tree_building::folder_node(std::string(*name), path, walk, [&](auto&&... args) {
    return step(std::forward<decltype(args)>(args)..., walk);
  });
}

}  // namespace

namespace {

std::string real_path(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

TreeWalk::TreeWalk(const std::string& root, ListingPrefetch::Enters enters)
    : root_(real_path(root)), prefetch_(std::move(enters), tree_listing_threads()) {}

bool TreeWalk::leads_inside(const std::string& path) const {
  if (root_.empty()) return false;
  const std::string target = real_path(path);
  if (target.empty() || !target.starts_with(root_)) return false;
  return target.size() == root_.size() || root_ == "/" || target[root_.size()] == '/';
}

std::optional<FileTreeNode> build_tree(const std::string& path) {
  return root_node(
      path, [](const DirectoryEntry& entry) { return !entry.name.starts_with('.'); },
      [](const std::string& folder, const DirectoryEntry& entry, TreeWalk& walk) {
        return entry_node(folder, entry, walk);
      });
}

std::optional<FileTreeNode> build_tree_filtered(const std::string& path,
                                                const ExtensionSet& allowed,
                                                bool show_empty_folders) {
  return root_node(
      path, [](const DirectoryEntry& entry) { return !is_hidden_name(entry.name); },
      [&](const std::string& folder, const DirectoryEntry& entry, TreeWalk& walk) {
        return entry_node_filtered(folder, entry, allowed, show_empty_folders, walk);
      });
}

std::optional<FileTreeNode> build_tree_with_hidden(const std::string& path,
                                                   const ExtensionSet& allowed,
                                                   bool show_empty_folders) {
  return root_node(
      path, [](const DirectoryEntry&) { return true; },
      [&](const std::string& folder, const DirectoryEntry& entry, TreeWalk& walk) {
        return entry_node_with_hidden(folder, entry, allowed, show_empty_folders, walk);
      });
}

}  // namespace tavin
