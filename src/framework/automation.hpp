#pragma once

#include <optional>
#include <string>

namespace tavin::framework {

// TAVIN_AUTOMATION=1 allows a WebDriver session to drive the program; nothing else does.
bool automation_enabled();

// The file of native dialog answers (TAVIN_DIALOG_ANSWERS), honoured only with automation on.
std::optional<std::string> dialog_answers_file();

// A setting meant for tests, from the environment variable `name`: honoured only with automation
// on, and only when not empty.
std::optional<std::string> test_setting(const char* name);

}  // namespace tavin::framework
