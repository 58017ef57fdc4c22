#pragma once

#include <memory>
#include <string_view>

#include "framework/command_request.hpp"

namespace tavin {

// The handler of the twenty program commands. Returns false for any other name (the framework
// then answers "Command NAME not found"); for a known name it has answered, or started the task
// that will answer, before it returns.
bool handle_invoke(const std::shared_ptr<framework::CommandRequest>& request);

// Whether `name` is one of the twenty program commands (byte for byte).
bool is_program_command(std::string_view name);

}  // namespace tavin
