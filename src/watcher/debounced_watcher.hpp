#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tavin {

enum class DebouncedEventKind {
  // No further change to the path for a whole debounce period.
  Settled,
  // The path is still changing after a whole debounce period; handed over once per period.
  Continuing,
};

struct DebouncedEvent {
  std::filesystem::path path;
  DebouncedEventKind kind;
};

struct WatchError {
  std::string message;
};

// One wake-up's worth: either the paths that are due, or what went wrong in the system watch.
using DebounceBatch = std::variant<std::vector<DebouncedEvent>, std::vector<WatchError>>;
using BatchHandler = std::function<void(const DebounceBatch&)>;

// A recursive inotify watch with a per-path debounce. It owns one thread, which reads the
// system's events, keeps the watches in step with folders created, moved and removed below the
// watched folder, and calls the handler with each batch. Dropping it ends the system watch and
// the thread. Links to folders inside the watched folder are reported but not entered.
class DebouncedWatcher {
 public:
  // Starts the thread; fails with the system's text when inotify is not to be had.
  static std::expected<std::unique_ptr<DebouncedWatcher>, std::string> create(
      std::chrono::milliseconds debounce, BatchHandler handler);

  ~DebouncedWatcher();
  DebouncedWatcher(const DebouncedWatcher&) = delete;
  DebouncedWatcher& operator=(const DebouncedWatcher&) = delete;

  // Watches the folder and every folder below it. Reported paths are this path, as given,
  // joined with the names below it. A failure (the system's watch limit included) leaves the
  // watches added so far in place; the caller drops the watcher then.
  std::expected<void, std::string> watch_recursive(const std::filesystem::path& folder);

  struct Impl;

 private:
  explicit DebouncedWatcher(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavin
