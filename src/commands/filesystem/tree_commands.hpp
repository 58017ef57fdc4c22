#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/filesystem/tree_document.hpp"
#include "framework/command_result.hpp"

namespace tavin {

// Each replies with the root FileTreeNode, written from the compact tree (see TreeDocument).
CommandResult<TreeDocument> read_directory_tree(const std::string& path);

// show_empty_folders absent means false.
CommandResult<TreeDocument> read_directory_tree_filtered(
    const std::string& path, const std::vector<std::string>& allowed_extensions,
    std::optional<bool> show_empty_folders);

CommandResult<TreeDocument> read_directory_tree_with_hidden(
    const std::string& path, const std::vector<std::string>& allowed_extensions,
    std::optional<bool> show_empty_folders);

}  // namespace tavin
