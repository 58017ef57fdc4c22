#pragma once

#include <string>

#include "framework/command_result.hpp"

// The file tree's create, rename and delete actions. Their messages are Spanish by design.
namespace tavin {

// A new empty file; never replaces anything that exists.
CommandResult<void> create_file(const std::string& path);

// One new folder; its parent must exist.
CommandResult<void> create_directory(const std::string& path);

// Moves a file or folder; never replaces anything that exists.
CommandResult<void> rename_path(const std::string& old_path, const std::string& new_path);

// Removes a file, or a folder with all it holds (links removed as links, never followed).
CommandResult<void> delete_path(const std::string& path);

}  // namespace tavin
