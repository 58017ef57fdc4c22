#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/plugin.hpp"
#include "framework/plugins/desktop.hpp"

namespace tavin::framework::plugins {

// Whether `url` matches one of the URL patterns ("*" matches any run) of a scope.
bool url_in_scope(std::string_view url, const std::vector<std::string>& allowed,
                  const std::vector<std::string>& denied);

// The opener plugin: open_url {url} for the addresses its scope allows (http, https, mailto and
// tel), reveal_item_in_dir {paths} (or a single {path}); its page script opens external links
// clicked with target
// "_blank", Ctrl or Shift through open_url.
Plugin opener_plugin(std::shared_ptr<Desktop> desktop);

// The page-start script of the opener plugin.
const char* opener_link_script();

}  // namespace tavin::framework::plugins
