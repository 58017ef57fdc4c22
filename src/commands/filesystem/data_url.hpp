#pragma once

#include <string>
#include <string_view>

namespace tavin {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string encode_base64(std::string_view bytes);

// The MIME type of a path from its lower-cased extension; "application/octet-stream" otherwise.
std::string_view mime_type_for_path(std::string_view path);

// "data:" + MIME type + ";base64," + Base64 of the bytes.
std::string make_data_url(std::string_view path, std::string_view bytes);

}  // namespace tavin
