#pragma once

#include "framework/app_context.hpp"

namespace tavin::config {

inline constexpr const char* kProductName = "tavin";
inline constexpr const char* kVersion = "1.0.2";
inline constexpr const char* kIdentifier = "com.brenk.tavin";

// The window "main" as it exists at start-up.
framework::WindowSpec main_window_spec();

// The default window icon: 32 x 32 RGBA.
framework::RgbaImage default_window_icon();

// Builds the whole start-up configuration from fixed data and takes the asset table. Throws
// std::runtime_error when a fixed text fails to parse.
framework::AppContext build_app_context(framework::AssetTable assets);

}  // namespace tavin::config
