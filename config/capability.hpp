#pragma once

#include <expected>
#include <string>

#include "framework/acl.hpp"
#include "framework/permissions.hpp"

namespace tavin::config {

// The program's one capability: what the page may call from the window "main" and from the
// windows it opens (labels "tavin-" and the creation time).
framework::Capability default_capability();

// The capability resolved against the manifests.
std::expected<framework::ResolvedCapability, std::string> resolve_default_capability(
    const framework::PermissionManifests& manifests);

}  // namespace tavin::config
