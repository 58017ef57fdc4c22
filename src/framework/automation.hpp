#pragma once

#include <optional>
#include <string>

namespace tavin::framework {

// TAVIN_AUTOMATION=1 allows a WebDriver session to drive the program; nothing else does.
bool automation_enabled();

// The file of native dialog answers (TAVIN_DIALOG_ANSWERS), honoured only with automation on.
std::optional<std::string> dialog_answers_file();

}  // namespace tavin::framework
