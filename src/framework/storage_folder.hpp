#pragma once

#include <optional>
#include <string>

namespace tavin::framework {

// Makes sure the folder that keeps the web view's local storage exists and can be written,
// creating it and its parents when missing. The reason it cannot be used, or nullopt.
std::optional<std::string> prepare_storage_folder(const std::string& folder);

// What the user is told, once, when local storage can only be kept in memory.
std::string storage_failure_message(const std::string& folder, const std::string& reason);

}  // namespace tavin::framework
