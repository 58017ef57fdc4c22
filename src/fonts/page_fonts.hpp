#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/assets.hpp"

namespace tavin::fonts {

// Where the page's build lists the families its offered font lists name.
inline constexpr std::string_view kFamiliesAsset = "/font-families.json";

// The families listed in the page's files; none when the file is absent or not a list of names.
std::vector<std::string> page_font_families(const framework::AssetTable& assets);

// The script run in each window before the page's own, telling it which families the web view
// cannot draw here: a frozen list of names in `window.__TAVIN_UNRESOLVED_FONTS__`.
std::string unresolved_fonts_script(const std::vector<std::string>& families);

}  // namespace tavin::fonts
