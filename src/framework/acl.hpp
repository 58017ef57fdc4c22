#pragma once

// The access check of the framework's and plugins' commands ("plugin:NAMESPACE|COMMAND"): a
// resolved capability says which command may be called from which windows, with which scopes.

#include <cstdint>
#include <expected>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavin::framework {

// Allow and deny lists of scope values; each value is an object with one string field
// ({"path": ...} for fs, {"url": ...} for opener).
struct ScopeLists {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
  bool operator==(const ScopeLists&) const = default;
};
using CommandScope = ScopeLists;
using GlobalScope = ScopeLists;

enum class GrantOrigin { Local };

struct CommandGrant {
  std::optional<std::uint64_t> scope_id;
  std::vector<std::string> windows;   // glob patterns over the calling window's label
  std::vector<std::string> webviews;  // glob patterns over the calling web view's label
  GrantOrigin origin = GrantOrigin::Local;
  bool operator==(const CommandGrant&) const = default;
};

struct ResolvedCapability {
  std::map<std::string, std::vector<CommandGrant>> allowed;
  std::map<std::string, std::vector<CommandGrant>> denied;
  std::map<std::uint64_t, CommandScope> command_scopes;
  std::map<std::string, GlobalScope> global_scopes;
};

// "*" matches any run of characters, including none; everything else matches itself; the whole
// text must match.
bool glob_match(std::string_view pattern, std::string_view text);

// What a granted call may reach: the scopes of its matching grants and its plugin's global scope.
struct GrantedScopes {
  std::vector<const CommandScope*> command_scopes;
  const GlobalScope* global_scope = nullptr;

  // The allowed and denied values of every scope under `key` ("path", "url").
  std::vector<std::string> allowed(std::string_view key) const;
  std::vector<std::string> denied(std::string_view key) const;
};

// The check for a call named `name` from the window `window_label` (and its web view of the same
// label); `local_origin` tells whether the calling page is served from the program's own scheme.
// Refused: "Command NAME not allowed by ACL".
std::expected<GrantedScopes, std::string> check_access(const ResolvedCapability& capability,
                                                       std::string_view name,
                                                       std::string_view window_label,
                                                       bool local_origin);

// The plugin part of "plugin:NAME|COMMAND" ("" for other names).
std::string_view plugin_of(std::string_view name);

}  // namespace tavin::framework
