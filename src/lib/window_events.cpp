#include "lib/window_events.hpp"

namespace tavin {

void handle_window_event(framework::Window& window, const framework::WindowEvent& event) {
  if (event.kind != framework::WindowEvent::Kind::CloseRequested) return;
  // ARCHIVE STATE: binds to ArchiveExtractionState once the archive commands define it:
  //   remove_extraction_folders(window.app().state<ArchiveExtractionState>());
  (void)window;
}

}  // namespace tavin
