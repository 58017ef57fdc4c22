#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "commands/filesystem/byte_streams.hpp"

namespace tavin {

bool zip_method_supported(std::uint16_t method);

// Decodes the data of one zip entry stored with the given method.
std::expected<void, std::string> decode_zip_method(std::uint16_t method,
                                                   std::uint64_t uncompressed_size,
                                                   ByteSource& input, const ByteSink& output);

}  // namespace tavin
