#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "framework/guarded.hpp"
#include "watcher/debounced_watcher.hpp"

namespace tavin {

// The active folder watches by watcher id, shared by every window. Removing an entry drops its
// watcher, which ends that watch and its thread.
using WatchMap = std::unordered_map<std::string, std::unique_ptr<DebouncedWatcher>>;

// Managed state, registered empty at start-up and looked up by this type.
class WatcherState : public framework::Guarded<WatchMap> {};

}  // namespace tavin
