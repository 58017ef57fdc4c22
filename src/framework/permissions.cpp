/*
 * Resolves a capability's permission entries against the manifests into command grants and scopes.
 * For each entry a fresh Resolver walks named sets and default permissions depth-first, collecting
 * plain permissions in member order with their manifest names. resolve_capability then files each
 * one under its namespace's global scope when it names no commands, or else as one grant per
 * command, sharing the entry's optional command scope.
 */
#include "framework/permissions.hpp"

#include <functional>
#include <set>

namespace tavin::framework {

namespace {

// "core:window:allow-show" -> {"core:window", "allow-show"}.
std::pair<std::string, std::string> split_identifier(const std::string& identifier) {
  // Splits at the last colon, so the manifest part may itself contain colons; a bare name means
  // the manifest's default.
  auto colon = identifier.rfind(':');
  if (colon == std::string::npos) return {identifier, "default"};
  return {identifier.substr(0, colon), identifier.substr(colon + 1)};
}

// "core:window" -> "window"; plugins keep their name.
std::string namespace_of(const std::string& manifest) {
  constexpr std::string_view core = "core:";
  return manifest.starts_with(core) ? manifest.substr(core.size()) : manifest;
}

struct Resolver {
  const PermissionManifests& manifests;
  std::vector<std::pair<std::string, const Permission*>> out;  // manifest name, permission
  std::set<std::string> expanding;                             // guards against cycles

  std::optional<std::string> resolve(const std::string& manifest_name, const std::string& id) {
    const PermissionManifest* manifest = manifests.find(manifest_name);
    if (manifest == nullptr) return "unknown permission manifest " + manifest_name;
    const PermissionSet* set = nullptr;
    // "default" resolves only to the default permission set, never to a plain permission of that
    // name.
    if (id == "default") {
      if (!manifest->default_permission)
        return "manifest " + manifest_name + " has no default permission";
      set = &*manifest->default_permission;
    } else if (auto it = manifest->permission_sets.find(id);
               it != manifest->permission_sets.end()) {
      set = &it->second;
    }
    if (set != nullptr) {
      std::string key = manifest_name + ":" + id;
      // The key stays in expanding only while its members are walked, so a set reached along two
      // branches is expanded twice, and only a set reached from inside itself fails.
      if (!expanding.insert(key).second) return "permission set " + key + " contains itself";
      for (const auto& member : set->permissions) {
        // A member without a colon belongs to the set's own manifest, e.g. "allow-show" in
        // "core:window" resolves as core:window:allow-show.
        auto [m, p] = member.find(':') == std::string::npos ? std::pair{manifest_name, member}
                                                            : split_identifier(member);
        if (auto error = resolve(m, p)) return error;
      }
      expanding.erase(key);
      return std::nullopt;
    }
    // Sets are tried first, so a set shadows a plain permission with the same identifier.
    auto it = manifest->permissions.find(id);
    if (it == manifest->permissions.end()) return "unknown permission " + manifest_name + ":" + id;
    out.emplace_back(manifest_name, &it->second);
    return std::nullopt;
  }
};

void add_values(std::vector<nlohmann::json>& to,
                const std::optional<std::vector<nlohmann::json>>& from) {
  if (from) to.insert(to.end(), from->begin(), from->end());
}

}  // namespace

std::expected<ResolvedCapability, std::string> resolve_capability(
    const Capability& capability, const PermissionManifests& manifests) {
  ResolvedCapability resolved;
  // Command scope ids start at 1 and rise by one per entry that carries allow or deny values,
  // across the whole capability.
  std::uint64_t next_scope = 1;
  CommandGrant base;
  base.windows = capability.windows;
  base.webviews = capability.webviews;
  base.origin = GrantOrigin::Local;

  for (const auto& entry : capability.permissions) {
    auto [manifest_name, id] = split_identifier(entry.identifier);
    Resolver resolver{manifests, {}, {}};
    // Any member that fails to resolve fails the whole capability, with no partial result.
    if (auto error = resolver.resolve(manifest_name, id)) return std::unexpected(*error);

    std::optional<std::uint64_t> scope_id;
    if (entry.allow || entry.deny) {
      CommandScope scope;
      add_values(scope.allow, entry.allow);
      add_values(scope.deny, entry.deny);
      scope_id = next_scope++;
      resolved.command_scopes.emplace(*scope_id, std::move(scope));
    }
    for (const auto& [owner, permission] : resolver.out) {
      const std::string ns = namespace_of(owner);
      // Such a permission's scope values go into its namespace's global scope; a permission with
      // commands contributes no scope values here.
      if (permission->commands.allow.empty() && permission->commands.deny.empty()) {
        GlobalScope& global = resolved.global_scopes[ns];
        add_values(global.allow, permission->scope.allow);
        add_values(global.deny, permission->scope.deny);
        continue;
      }
      CommandGrant grant = base;
      grant.scope_id = scope_id;
      for (const auto& command : permission->commands.allow) {
        // E.g. owner "core:window" and command "show" give the key "plugin:window|show"; every
        // grant from one entry shares its scope id.
        resolved.allowed["plugin:" + ns + "|" + command].push_back(grant);
      }
      for (const auto& command : permission->commands.deny) {
        resolved.denied["plugin:" + ns + "|" + command].push_back(grant);
      }
    }
  }
  return resolved;
}

}  // namespace tavin::framework
