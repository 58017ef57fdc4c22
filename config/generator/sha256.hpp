/*
 * Declares a SHA-256 digest as 32 bytes and a base64 encoder for bytes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavin::config {

std::array<std::uint8_t, 32> sha256(std::string_view data);
std::string base64(const std::uint8_t* data, std::size_t size);

}  // namespace tavin::config
