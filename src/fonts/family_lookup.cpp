#include "fonts/family_lookup.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>

namespace tavin::fonts {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

std::string lower(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return out;
}

// Every family name of every font fontconfig knows, in lower case.
std::unordered_set<std::string> installed_families(FcConfig* config) {
  std::unordered_set<std::string> names;
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
         ++n) {
      names.insert(lower(reinterpret_cast<const char*>(name)));
    }
  }
  return names;
}

// The web view's own test: the request, at the regular style, goes through the configuration;
// the families up to the last one bound strongly are the ones it accepts (all of them when none
// is); the best match must carry one of those names.
bool draws(FcConfig* config, const std::unordered_set<std::string>& installed,
           const std::string& family) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return true;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return true;
  FcDefaultSubstitute(pattern.get());

  std::vector<std::string> accepted;
  int last_strong = -1;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0;
       FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    if (value.type != FcTypeString) continue;
    accepted.push_back(lower(reinterpret_cast<const char*>(value.u.s)));
    if (binding == FcValueBindingStrong) last_strong = static_cast<int>(accepted.size()) - 1;
  }
  if (last_strong >= 0) accepted.resize(static_cast<std::size_t>(last_strong) + 1);
  // No font carries any accepted name: no match can (and matching is the slow part).
  if (std::ranges::none_of(accepted, [&](const auto& n) { return installed.contains(n); })) {
    return false;
  }
  FcResult result = FcResultNoMatch;
  Pattern font(FcFontMatch(config, pattern.get(), &result));
  if (!font) return false;
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(font.get(), FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (std::ranges::find(accepted, lower(reinterpret_cast<const char*>(name))) != accepted.end()) {
      return true;
    }
  }
  return false;
}

// The names the web view tries in place of one it has no font for.
std::string_view alternate_name(std::string_view lowered) {
  if (lowered == "arial") return "Helvetica";
  if (lowered == "helvetica") return "Arial";
  if (lowered == "times") return "Times New Roman";
  if (lowered == "times new roman") return "Times";
  if (lowered == "courier") return "Courier New";
  if (lowered == "courier new") return "Courier";
  return {};
}

}  // namespace

std::vector<std::string> undrawable_families(const std::vector<std::string>& families) {
  if (!FcInit()) return {};
  FcConfig* config = FcConfigGetCurrent();
  if (!config) return {};
  const auto installed = installed_families(config);
  std::vector<std::string> missing;
  for (const auto& family : families) {
    if (family.empty() || draws(config, installed, family)) continue;
    std::string_view alternate = alternate_name(lower(family));
    if (!alternate.empty() && draws(config, installed, std::string(alternate))) continue;
    missing.push_back(family);
  }
  return missing;
}

}  // namespace tavin::fonts
