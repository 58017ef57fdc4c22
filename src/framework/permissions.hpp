#pragma once

// Permission manifests of the framework's command namespaces and of the plugins, and the
// resolution of a capability against them.

#include <expected>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/acl.hpp"
#include "framework/ordered_map.hpp"

namespace tavin::framework {

struct PermissionCommands {
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

struct PermissionScope {
  std::optional<std::vector<nlohmann::json>> allow;
  std::optional<std::vector<nlohmann::json>> deny;
};

struct Permission {
  std::string identifier;
  std::optional<std::uint64_t> version;
  std::optional<std::string> description;
  PermissionCommands commands;
  PermissionScope scope;
  std::optional<std::vector<std::string>> platforms;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions;  // member identifiers, local or "manifest:identifier"
};

struct PermissionManifest {
  std::optional<PermissionSet> default_permission;
  std::optional<nlohmann::json> global_scope_schema;
  std::map<std::string, Permission> permissions;
  std::map<std::string, PermissionSet> permission_sets;
};

// Manifest name ("core:window", "fs") to manifest, in the order they were built.
using PermissionManifests = OrderedMap<std::string, PermissionManifest>;

// One entry of a capability's permission list: "manifest:identifier", optionally with a scope
// of its own for the commands it grants.
struct CapabilityPermission {
  std::string identifier;
  std::optional<std::vector<nlohmann::json>> allow;
  std::optional<std::vector<nlohmann::json>> deny;
};

struct Capability {
  std::string identifier;
  std::vector<std::string> windows;
  std::vector<std::string> webviews;
  bool local = true;
  std::vector<CapabilityPermission> permissions;
};

// Resolves every entry to the permissions it names (sets and default permissions expanded, in
// member order) and turns their commands into grants keyed "plugin:NAMESPACE|COMMAND", where the
// core namespaces go by their short name. A permission without commands adds its scope to its
// plugin's global scope; an entry with a scope gets a command scope, numbered from 1. Fails on an
// identifier that no manifest holds.
std::expected<ResolvedCapability, std::string> resolve_capability(
    const Capability& capability, const PermissionManifests& manifests);

}  // namespace tavin::framework
