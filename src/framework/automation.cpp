/*
 * Reads automation switches from the environment; test settings are ignored unless
 * TAVIN_AUTOMATION is exactly "1".
 */
#include "framework/automation.hpp"

#include <cstdlib>
#include <string_view>

namespace tavin::framework {

bool automation_enabled() {
  const char* value = std::getenv("TAVIN_AUTOMATION");
  return value && std::string_view(value) == "1";
}

std::optional<std::string> test_setting(const char* name) {
  if (!automation_enabled()) return std::nullopt;
  const char* value = std::getenv(name);
  // An unset variable and an empty one both mean no setting.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> dialog_answers_file() { return test_setting("TAVIN_DIALOG_ANSWERS"); }

}  // namespace tavin::framework
