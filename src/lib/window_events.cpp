/*
 * Reacts only to close requests, handing the shared ArchiveExtractionState to the clean-up and
 * discarding its result.
 */
#include "lib/window_events.hpp"

#include "commands/filesystem/archive_state.hpp"
#include "framework/app_handle.hpp"

namespace tavin {

void handle_window_event(framework::Window& window, const framework::WindowEvent& event) {
  if (event.kind != framework::WindowEvent::Kind::CloseRequested) return;
  (void)clear_archive_extractions(window.app().state<ArchiveExtractionState>());
}

}  // namespace tavin
