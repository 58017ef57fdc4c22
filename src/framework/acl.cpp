/*
 * Decides whether a named command may run from a window, and with which scope values. check_access
 * reads the command's deny grants, then its allow grants, testing each with admits. GrantedScopes
 * points into the capability's scope maps, so the capability must outlive it.
 */
#include "framework/acl.hpp"

namespace tavin::framework {

// Greedy match with one backtrack point: star is the last '*' seen, and resume is where its run
// began. For "a*b" against "axb", 'b' fails on 'x', the star takes 'x', and then 'b' matches.
bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view plugin_of(std::string_view name) {
  constexpr std::string_view prefix = "plugin:";
  if (!name.starts_with(prefix)) return {};
  name.remove_prefix(prefix.size());
  // "plugin:fs|read" gives "fs"; with no '|' the whole rest is returned.
  return name.substr(0, name.find('|'));
}

namespace {

bool admits(const CommandGrant& grant, std::string_view label, bool local_origin) {
  // A Local grant admits only pages served from the program's scheme, before any pattern is tried.
  if (grant.origin == GrantOrigin::Local && !local_origin) return false;
  for (const auto& pattern : grant.windows) {
    if (glob_match(pattern, label)) return true;
  }
  // Every window carries one web view of the same label.
  for (const auto& pattern : grant.webviews) {
    if (glob_match(pattern, label)) return true;
  }
  return false;
}

std::vector<std::string> values(const std::vector<const ScopeLists*>& scopes, std::string_view key,
                                bool allow) {
  std::vector<std::string> out;
  for (const ScopeLists* scope : scopes) {
    // The global scope pointer is null when the plugin has none.
    if (scope == nullptr) continue;
    for (const auto& value : allow ? scope->allow : scope->deny) {
      if (!value.is_object()) continue;
      auto it = value.find(key);
      if (it != value.end() && it->is_string()) out.push_back(it->get<std::string>());
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> GrantedScopes::allowed(std::string_view key) const {
  std::vector<const ScopeLists*> all(command_scopes.begin(), command_scopes.end());
  all.push_back(global_scope);
  return values(all, key, true);
}

std::vector<std::string> GrantedScopes::denied(std::string_view key) const {
  std::vector<const ScopeLists*> all(command_scopes.begin(), command_scopes.end());
  all.push_back(global_scope);
  return values(all, key, false);
}

std::expected<GrantedScopes, std::string> check_access(const ResolvedCapability& capability,
                                                       std::string_view name,
                                                       std::string_view window_label,
                                                       bool local_origin) {
  const std::string key(name);
  auto refused = [&] { return std::unexpected("Command " + key + " not allowed by ACL"); };
  // Deny wins: one admitting deny grant refuses the call even when an allow grant would admit it.
  if (auto it = capability.denied.find(key); it != capability.denied.end()) {
    for (const auto& grant : it->second) {
      if (admits(grant, window_label, local_origin)) return refused();
    }
  }
  auto it = capability.allowed.find(key);
  if (it == capability.allowed.end()) return refused();
  GrantedScopes granted;
  bool any = false;
  for (const auto& grant : it->second) {
    if (!admits(grant, window_label, local_origin)) continue;
    any = true;
    if (grant.scope_id) {
      auto scope = capability.command_scopes.find(*grant.scope_id);
      // A scope id with no entry in the map is passed over, not refused.
      if (scope != capability.command_scopes.end())
        granted.command_scopes.push_back(&scope->second);
    }
  }
  if (!any) return refused();
  // Names that are not plugin commands look up the global scope under the empty name.
  if (auto global = capability.global_scopes.find(std::string(plugin_of(name)));
      global != capability.global_scopes.end()) {
    granted.global_scope = &global->second;
  }
  return granted;
}

}  // namespace tavin::framework
