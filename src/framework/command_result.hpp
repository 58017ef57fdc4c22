#pragma once

#include <expected>
#include <string>
#include <utility>

namespace tavin {

// The failure of a command: one plain message, sent to the page as a bare JSON string.
struct CommandError {
  std::string message;
};

template <class T>
using CommandResult = std::expected<T, CommandError>;

inline std::unexpected<CommandError> command_error(std::string message) {
  return std::unexpected(CommandError{std::move(message)});
}

}  // namespace tavin
