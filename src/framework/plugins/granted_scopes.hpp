#pragma once

#include "framework/acl.hpp"
#include "framework/command_request.hpp"

namespace tavin::framework::plugins {

// The scopes a call was admitted with: those of its grants that match the calling window, and
// its plugin's global scope. Empty where the application carries no capability.
GrantedScopes granted_scopes(CommandRequest& request);

}  // namespace tavin::framework::plugins
