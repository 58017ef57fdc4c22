#pragma once

#include <string>

#include "base/file_tree_node.hpp"
#include "commands/filesystem/archive_state.hpp"
#include "framework/command_result.hpp"

namespace tavin {

// Unpacks the archive into its extraction folder (or reuses the folder that exists), records it
// and answers with the archive's node, whose children are the folder's plain tree.
CommandResult<FileTreeNode> extract_archive(const std::string& archivePath,
                                            ArchiveExtractionState& state);

// Forgets the archive's extraction and deletes its folder; no record is no error.
CommandResult<void> cleanup_archive(const std::string& archivePath, ArchiveExtractionState& state);

// Forgets every extraction, deletes their folders, and the archives folder if it is then empty.
CommandResult<void> cleanup_all_archives(ArchiveExtractionState& state);

}  // namespace tavin
