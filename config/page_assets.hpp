#pragma once

#include "framework/assets.hpp"

namespace tavin::config {

// The page's files compiled into the program (generated at build time).
framework::AssetTable page_assets();

}  // namespace tavin::config
