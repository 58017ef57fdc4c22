#pragma once

#include <memory>

#include "commands/filesystem/archive_state.hpp"
#include "watcher/watcher_state.hpp"

namespace tavin {

// Registers the states the commands keep between calls on `host` (the program's builder, or the
// command driver's stand-in application), so both serve commands over the same states.
template <class Host>
void manage_program_state(Host& host) {
  host.manage(std::make_shared<WatcherState>());
  host.manage(std::make_shared<ArchiveExtractionState>());
}

}  // namespace tavin
