#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "framework/app_handle.hpp"
#include "framework/window.hpp"

namespace tavin {

using IconDecoder =
    std::function<std::optional<framework::RgbaImage>(std::span<const std::uint8_t> png)>;

// The setup hook: gives every window that exists now the application icon, decoded anew for
// each, and the windows created later the same icon; records "app_started". Icon and analytics
// failures are dropped; always succeeds.
std::expected<void, std::string> setup_app(framework::AppHandle& app,
                                           std::span<const std::uint8_t> icon_png,
                                           const IconDecoder& decode);

}  // namespace tavin
