/*
 * Serves embedded assets for the app's scheme, decoding the request path and turning lookup or
 * decompression failures into plain-text responses.
 */
#include "framework/scheme.hpp"

#include <expected>
#include <optional>

namespace tavin::framework {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

SchemeResponse text_response(int status, std::string body) {
  SchemeResponse r;
  r.status = status;
  r.mime = "text/plain";
  r.body = std::move(body);
  r.headers = {{"Content-Type", "text/plain"}};
  return r;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the percent, so "a%2Fb" gives "a/b" while a trailing
    // "%4" or "%zz" stays as written.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

SchemeResponse serve_asset(const AssetTable& assets, std::string_view path, AssetWarmup* warmup) {
  // Decoding comes before lookup, so "%2F" in a request reaches the table as "/".
  const AssetEntry* entry = assets.resolve(percent_decode(path));
  if (!entry) return text_response(404, "Not found");
  // Without warmup or a ready body the entry is decompressed now; a decompression error becomes a
  // 500 carrying its message.
  std::optional<std::string> ready = warmup ? warmup->take(*entry) : std::nullopt;
  auto body = ready ? std::expected<std::string, std::string>(std::move(*ready))
                    : assets.decompress(*entry);
  if (!body) return text_response(500, body.error());
  SchemeResponse r;
  r.mime = std::string(entry->mime);
  r.body = std::move(*body);
  r.headers = {{"Content-Type", r.mime}};
  return r;
}

}  // namespace tavin::framework
