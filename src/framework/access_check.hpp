#pragma once

#include <memory>

#include "framework/acl.hpp"
#include "framework/plugin.hpp"

namespace tavin::framework {

// The access check of the framework's and plugins' commands against a resolved capability: the
// calling page must be served from the app's scheme and its window admitted by a grant.
AccessCheck capability_access_check(std::shared_ptr<const ResolvedCapability> capability);

}  // namespace tavin::framework
