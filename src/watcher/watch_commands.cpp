#include "watcher/watch_commands.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "base/path_names.hpp"
#include "base/unicode_text.hpp"
#include "watcher/watcher_state.hpp"

namespace tavin {

CommandResult<void> start_watching(framework::AppHandle& app, const std::string& path,
                                   const std::string& watcher_id) {
  auto watches = app.state<WatcherState>().lock();
  if (!watches) return command_error(watches.error());

  framework::AppHandle* handle = &app;
  auto watcher = DebouncedWatcher::create(kWatchDebounce, [handle](const DebounceBatch& batch) {
    handle_debounced_events(*handle, batch);
  });
  if (!watcher) return command_error("Error al crear watcher: " + watcher.error());

  std::error_code error;
  // A NUL would cut the path short: the folder watched would be another one.
  if (path_has_nul(path) || !std::filesystem::is_directory(path, error)) {
    return command_error("La ruta no existe o no es un directorio");
  }
  if (auto started = (*watcher)->watch_recursive(path); !started) {
    return command_error("Error al iniciar watcher: " + started.error());
  }
  // Assigning drops an older watch of the same id, which ends it.
  (**watches)[watcher_id] = std::move(*watcher);
  return {};
}

CommandResult<void> stop_watching(framework::AppHandle& app, const std::string& watcher_id) {
  auto watches = app.state<WatcherState>().lock();
  if (!watches) return command_error(watches.error());
  (*watches)->erase(watcher_id);
  return {};
}

std::set<std::string> collect_changed_paths(const std::vector<DebouncedEvent>& events) {
  std::set<std::string> paths;
  for (const auto& event : events) {
    if (event.kind == DebouncedEventKind::Continuing) continue;
    paths.insert(repair_utf8(event.path.native()));
  }
  return paths;
}

void handle_debounced_events(framework::AppHandle& app, const DebounceBatch& batch) {
  const auto* events = std::get_if<std::vector<DebouncedEvent>>(&batch);
  if (events == nullptr) return;  // errors of the system watch are dropped; the watch goes on
  std::set<std::string> paths = collect_changed_paths(*events);
  if (paths.empty()) return;
  try {
    app.emit("fs-changed", nlohmann::json(paths));
  } catch (...) {
    // A failed emit is dropped.
  }
}

}  // namespace tavin
