#pragma once

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/guarded.hpp"
#include "framework/window.hpp"

namespace tavin {

// The window-event listener: on a close request it empties ArchiveExtractionState and deletes
// every recorded extraction folder; the close goes ahead in every case.
void handle_window_event(framework::Window& window, const framework::WindowEvent& event);

// Empties the map under its lock and deletes each recorded folder with all it holds, ignoring
// every failure; the lock is held until the last deletion has been tried. A poisoned lock skips
// the clean-up.
template <class Map>
void remove_extraction_folders(framework::Guarded<Map>& state) {
  auto held = state.lock();
  if (!held) return;
  Map taken;
  std::swap(taken, **held);
  for (const auto& entry : taken) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(entry.second), ignored);
  }
}

}  // namespace tavin
