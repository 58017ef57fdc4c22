#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "tests/native/support/fake_app.hpp"
#include "tests/native/support/temp_folder.hpp"
#include "watcher/watcher_state.hpp"

namespace tavin::testing {

// The shared temporary folder, handed out as a filesystem path as the watcher takes it.
class WatchedFolder : public TempFolder {
 public:
  WatchedFolder() : TempFolder("tavin-watch") {}
  std::filesystem::path path() const { return TempFolder::path(); }
};

inline void write_file(const std::filesystem::path& path, const std::string& text,
                       bool append = false) {
  std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
  out << text;
}

// Holds WatcherState and records every event (emit is called from watch threads); tasks run at
// once.
class RecordingApp : public FakeApp {
 public:
  RecordingApp() : FakeApp(Tasks::Immediate) { states.manage(watches_); }
  ~RecordingApp() override {
    // End the watches before the recorder they call goes away.
    if (auto watches = watches_->lock()) (*watches)->clear();
  }

  WatcherState& watches() { return *watches_; }

  // Waits (generously) until some event's payload holds `path`; true when one arrived.
  bool wait_for_path(const std::string& path,
                     std::chrono::seconds limit = std::chrono::seconds(20)) {
    return wait_until([&] { return count_holding(path) > 0; }, limit);
  }

  // Number of events whose payload names `path`.
  int count_holding(const std::string& path) {
    int count = 0;
    for (const auto& event : events()) {
      for (const auto& item : event.payload) {
        if (item == path) ++count;
      }
    }
    return count;
  }

  std::set<std::string> all_paths() {
    std::set<std::string> paths;
    for (const auto& event : events()) {
      for (const auto& item : event.payload) paths.insert(item.get<std::string>());
    }
    return paths;
  }

 private:
  std::shared_ptr<WatcherState> watches_ = std::make_shared<WatcherState>();
};

}  // namespace tavin::testing
