#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/filesystem/file_tree_node.hpp"
#include "framework/command_result.hpp"

namespace tavin {

CommandResult<FileTreeNode> read_directory_tree(const std::string& path);

// show_empty_folders absent means false.
CommandResult<FileTreeNode> read_directory_tree_filtered(
    const std::string& path, const std::vector<std::string>& allowed_extensions,
    std::optional<bool> show_empty_folders);

CommandResult<FileTreeNode> read_directory_tree_with_hidden(
    const std::string& path, const std::vector<std::string>& allowed_extensions,
    std::optional<bool> show_empty_folders);

}  // namespace tavin
