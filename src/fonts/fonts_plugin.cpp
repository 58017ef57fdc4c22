#include "fonts/fonts_plugin.hpp"

#include <future>
#include <string>

#include "fonts/family_lookup.hpp"
#include "fonts/page_fonts.hpp"

namespace tavin::fonts {

framework::Plugin fonts_plugin(const framework::AssetTable& assets) {
  std::shared_future<std::string> script =
      std::async(std::launch::async, [assets] {
        try {
          return unresolved_fonts_script(undrawable_families(page_font_families(assets)));
        } catch (...) {
          // Nothing known to be missing: the page keeps every name, as without this.
          return std::string();
        }
      }).share();
  framework::Plugin plugin;
  plugin.name = "fonts";
  plugin.page_script_at_open = [script] { return script.get(); };
  return plugin;
}

}  // namespace tavin::fonts
