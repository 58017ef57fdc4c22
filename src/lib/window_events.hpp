#pragma once

#include "framework/window.hpp"

namespace tavin {

// The window-event listener: on a close request it empties ArchiveExtractionState and deletes
// every recorded extraction folder, ignoring failures; a poisoned lock skips the clean-up. The
// close goes ahead in every case, and the folder watchers are left alone.
void handle_window_event(framework::Window& window, const framework::WindowEvent& event);

}  // namespace tavin
