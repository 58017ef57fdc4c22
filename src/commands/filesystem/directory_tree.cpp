/*
 * Builds file-tree documents for a path. root_tree checks the path, names the root after its last
 * component, and either gives a single file node or lists the folder through a TreeWalk and
 * TreeBuild, calling a step on each entry. The three public builders differ only in the Enters
 * predicate given to the walk's listing prefetch and in the node function each entry goes through.
 */
#include "commands/filesystem/directory_tree.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "base/path_names.hpp"
#include "base/unicode_text.hpp"
#include "commands/filesystem/system_paths.hpp"
#include "commands/filesystem/tree_building.hpp"

namespace tavin {
namespace {

// The tree of a path given from outside: nothing without a last component or valid UTF-8; a
// plain file node when it is not a folder (unreadable attributes count as not a folder).
template <class Step>
std::optional<TreeDocument> root_tree(const std::string& path, ListingPrefetch::Enters enters,
                                      Step&& step) {
  // A path holding a NUL byte gives nothing as well.
  if (path_has_nul(path) || !is_valid_utf8(path)) return std::nullopt;
  TreeDocument tree(path);
  const std::optional<std::string_view> name = last_path_component(tree.path());
  if (!name) return std::nullopt;
  DirectoryEntry& root = tree.root();
  root.name = *name;
  struct stat st {};
  if (stat_path(path, st) != 0 || !S_ISDIR(st.st_mode)) {
    tree_building::mark_file(root);
    return tree;
  }
  TreeWalk walk(path, std::move(enters));
  TreeBuild build{tree, walk, path};
  if (!tree_building::listed_folder(build, root,
                                    [&](DirectoryEntry& entry) { step(build, entry); })) {
    // When listed_folder reports failure the whole result is nothing, not a partial tree.
    return std::nullopt;
  }
  return tree;
}

std::string real_path(const std::string& path) {
  // realpath with a null buffer returns allocated memory, freed here by std::free; a path that
  // cannot be resolved gives an empty string.
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

// The root is resolved once here, so every later leads_inside check compares against the same
// resolved path.
TreeWalk::TreeWalk(const std::string& root, ListingPrefetch::Enters enters)
    : root_(real_path(root)), prefetch_(std::move(enters), tree_listing_threads()) {}

bool TreeWalk::leads_inside(const std::string& path) const {
  if (root_.empty()) return false;
  const std::string target = real_path(path);
  // An unresolved root or target is never inside.
  if (target.empty() || !target.starts_with(root_)) return false;
  // The next character must be a separator so a sibling sharing the prefix is not taken: root
  // "/a/b" takes "/a/b" and "/a/b/c" but not "/a/bc"; root "/" takes every resolved path.
  return target.size() == root_.size() || root_ == "/" || target[root_.size()] == '/';
}

std::optional<TreeDocument> build_tree_document(const std::string& path) {
  // The Enters predicate here accepts names that do not start with a dot.
  return root_tree(
      path, [](const DirectoryEntry& entry) { return !entry.name.starts_with('.'); },
      [](TreeBuild& build, DirectoryEntry& entry) { entry_node(build, entry); });
}

std::optional<FileTreeNode> build_tree(const std::string& path) {
  std::optional<TreeDocument> tree = build_tree_document(path);
  if (!tree) return std::nullopt;
  return tree->as_node();
}

std::optional<TreeDocument> build_tree_filtered(const std::string& path,
                                                const ExtensionSet& allowed,
                                                bool show_empty_folders) {
  // Here it accepts the names that is_hidden_name does not report as hidden.
  return root_tree(
      path, [](const DirectoryEntry& entry) { return !is_hidden_name(entry.name); },
      [&](TreeBuild& build, DirectoryEntry& entry) {
        entry_node_filtered(build, entry, allowed, show_empty_folders);
      });
}

std::optional<TreeDocument> build_tree_with_hidden(const std::string& path,
                                                   const ExtensionSet& allowed,
                                                   bool show_empty_folders) {
  // Here every entry is accepted.
  return root_tree(
      path, [](const DirectoryEntry&) { return true; },
      [&](TreeBuild& build, DirectoryEntry& entry) {
        entry_node_with_hidden(build, entry, allowed, show_empty_folders);
      });
}

}  // namespace tavin
