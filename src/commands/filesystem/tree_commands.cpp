/*
 * Front ends for the three tree builds: each checks that the root exists and is a folder, runs its
 * builder, and turns a failed or oversized tree into a command error.
 */
#include "commands/filesystem/tree_commands.hpp"

#include <sys/stat.h>

#include "base/name_rules.hpp"
#include "commands/filesystem/directory_tree.hpp"
#include "commands/filesystem/system_paths.hpp"

namespace tavin {
namespace {

// stat follows links, so a link to a folder is accepted as a root; any stat failure, not only a
// missing path, is reported as a missing folder.
std::optional<CommandError> check_tree_root(const std::string& path) {
  struct stat st {};
  if (stat_path(path, st) != 0) return CommandError{"Directory does not exist"};
  if (!S_ISDIR(st.st_mode)) return CommandError{"Path is not a directory"};
  return std::nullopt;
}

// An empty result from a builder means the build failed; tree_too_large's reason text is appended
// to the message.
CommandResult<TreeDocument> tree_reply(std::optional<TreeDocument> root) {
  if (!root) return command_error("Failed to build tree");
  if (auto reason = tree_too_large(*root)) return command_error("Failed to build tree: " + *reason);
  return std::move(*root);
}

}  // namespace

CommandResult<TreeDocument> read_directory_tree(const std::string& path) {
  if (auto error = check_tree_root(path)) return std::unexpected(std::move(*error));
  return tree_reply(build_tree_document(path));
}

CommandResult<TreeDocument> read_directory_tree_filtered(
    const std::string& path, const std::vector<std::string>& allowed_extensions,
    std::optional<bool> show_empty_folders) {
  if (auto error = check_tree_root(path)) return std::unexpected(std::move(*error));
  // The requested extensions are lowercased into a set before they reach the builder.
  const ExtensionSet allowed = lowercase_extension_set(allowed_extensions);
  // An absent show_empty_folders counts as false.
  return tree_reply(build_tree_filtered(path, allowed, show_empty_folders.value_or(false)));
}

CommandResult<TreeDocument> read_directory_tree_with_hidden(
    const std::string& path, const std::vector<std::string>& allowed_extensions,
    std::optional<bool> show_empty_folders) {
  if (auto error = check_tree_root(path)) return std::unexpected(std::move(*error));
  const ExtensionSet allowed = lowercase_extension_set(allowed_extensions);
  // Same checks and defaults as the filtered build, with the builder that takes hidden entries.
  return tree_reply(build_tree_with_hidden(path, allowed, show_empty_folders.value_or(false)));
}

}  // namespace tavin
