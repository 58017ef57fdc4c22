#include "lib/app_setup.hpp"

#include <exception>

#include "framework/plugins/analytics.hpp"

namespace tavin {

std::expected<void, std::string> setup_app(framework::AppHandle& app,
                                           std::span<const std::uint8_t> icon_png,
                                           const IconDecoder& decode) {
  std::optional<framework::RgbaImage> decoded;
  for (auto* window : app.windows()) {
    try {
      decoded = decode(icon_png);
      if (decoded) (void)window->set_icon(*decoded);
    } catch (const std::exception&) {
      // A failing decoder leaves the default icon.
    }
  }
  // Windows the page opens later show the same icon as the first.
  try {
    if (!decoded) decoded = decode(icon_png);
    if (decoded) app.set_new_window_icon(std::move(*decoded));
  } catch (const std::exception&) {
    // They keep the default icon.
  }
  try {
    app.state<framework::plugins::AnalyticsClient>().track_event("app_started");
  } catch (const std::exception&) {
    // Analytics never stops the start.
  }
  return {};
}

}  // namespace tavin
