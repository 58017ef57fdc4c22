#include "lib/app_setup.hpp"

#include <exception>

#include "framework/plugins/analytics.hpp"

namespace tavin {

std::expected<void, std::string> setup_app(framework::AppHandle& app,
                                           std::span<const std::uint8_t> icon_png,
                                           const IconDecoder& decode) {
  for (auto* window : app.windows()) {
    try {
      if (auto icon = decode(icon_png)) (void)window->set_icon(*icon);
    } catch (const std::exception&) {
      // A failing decoder leaves the default icon.
    }
  }
  try {
    app.state<framework::plugins::AnalyticsClient>().track_event("app_started");
  } catch (const std::exception&) {
    // Analytics never stops the start.
  }
  return {};
}

}  // namespace tavin
