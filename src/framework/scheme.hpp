#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/asset_warmup.hpp"
#include "framework/assets.hpp"

namespace tavin::framework {

struct SchemeResponse {
  int status = 200;
  std::string mime;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Answers a request of the app's scheme from the asset table: the decompressed body with its
// Content-Type. A file that cannot be served is still a response (404 or 500), so the page's
// fetch sees a status rather than a network error. A body that `warmup` has ready is taken from
// it rather than decompressed again.
SchemeResponse serve_asset(const AssetTable& assets, std::string_view path,
                           AssetWarmup* warmup = nullptr);

// Decodes %XX escapes; a malformed escape is kept as it is.
std::string percent_decode(std::string_view text);

}  // namespace tavin::framework
