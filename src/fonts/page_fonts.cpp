#include "fonts/page_fonts.hpp"

#include <nlohmann/json.hpp>

namespace tavin::fonts {
namespace {

// The build writes a few dozen short names; anything far beyond that is not that file.
constexpr std::size_t kMaxFamilies = 512;
constexpr std::size_t kMaxNameBytes = 256;

}  // namespace

std::vector<std::string> page_font_families(const framework::AssetTable& assets) {
  const framework::AssetEntry* entry = assets.get(kFamiliesAsset);
  if (!entry) return {};
  auto text = assets.decompress(*entry);
  if (!text) return {};
  auto list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array() || list.size() > kMaxFamilies) return {};
  std::vector<std::string> families;
  for (const auto& name : list) {
    if (!name.is_string()) return {};
    const auto& s = name.get_ref<const std::string&>();
    if (s.empty() || s.size() > kMaxNameBytes) return {};
    families.push_back(s);
  }
  return families;
}

std::string unresolved_fonts_script(const std::vector<std::string>& families) {
  // JSON text is a JavaScript expression; U+2028/2029 are escaped by dump's ensure_ascii.
  const std::string names =
      nlohmann::json(families).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  return "Object.defineProperty(window, \"__TAVIN_UNRESOLVED_FONTS__\", {value: Object.freeze(" +
         names + "), writable: false, configurable: false, enumerable: false});\n";
}

}  // namespace tavin::fonts
