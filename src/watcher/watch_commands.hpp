#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/command_result.hpp"
#include "watcher/debounced_watcher.hpp"

namespace tavin {

inline constexpr std::chrono::milliseconds kWatchDebounce{500};

// Watches `path` recursively under `watcher_id`, replacing an older watch of that id only on
// success. Changes reach every window as "fs-changed". Takes WatcherState from `app`.
CommandResult<void> start_watching(framework::AppHandle& app, const std::string& path,
                                   const std::string& watcher_id);

// Ends the watch under `watcher_id`; an id not in use is no error.
CommandResult<void> stop_watching(framework::AppHandle& app, const std::string& watcher_id);

// The settled paths of a batch as text (not valid UTF-8 repaired), each once.
std::set<std::string> collect_changed_paths(const std::vector<DebouncedEvent>& events);

// Runs on the watch's thread for every batch: error batches and empty batches send nothing.
void handle_debounced_events(framework::AppHandle& app, const DebounceBatch& batch);

}  // namespace tavin
