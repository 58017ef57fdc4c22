#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/app_handle.hpp"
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

// Holds WatcherState and records every emitted event; emit is called from watch threads.
class RecordingApp : public framework::AppHandle {
 public:
  struct Event {
    std::string name;
    nlohmann::json payload;
    std::chrono::steady_clock::time_point at;
  };

  ~RecordingApp() override {
    // End the watches before the recorder they call goes away.
    if (auto watches = state_.lock()) (*watches)->clear();
  }

  void emit(std::string_view event, const nlohmann::json& payload) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back({std::string(event), payload, std::chrono::steady_clock::now()});
    changed_.notify_all();
  }
  void spawn(std::function<void()> task) override { task(); }

  WatcherState& watches() { return state_; }

  std::vector<Event> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

  // Waits (generously) until some event's payload holds `path`; true when one arrived.
  bool wait_for_path(const std::string& path,
                     std::chrono::seconds limit = std::chrono::seconds(20)) {
    return wait_until([&] { return count_holding(path) > 0; }, limit);
  }

  bool wait_until(const std::function<bool()>& done,
                  std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
      lock.unlock();
      bool ok = done();
      lock.lock();
      return ok;
    });
  }

  // Number of events whose payload names `path`.
  int count_holding(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    int count = 0;
    for (const auto& event : events_) {
      for (const auto& item : event.payload) {
        if (item == path) ++count;
      }
    }
    return count;
  }

  std::set<std::string> all_paths() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::set<std::string> paths;
    for (const auto& event : events_) {
      for (const auto& item : event.payload) paths.insert(item.get<std::string>());
    }
    return paths;
  }

 protected:
  void* state_ptr(std::type_index type) override {
    if (type == std::type_index(typeid(WatcherState))) return &state_;
    throw std::out_of_range("no such state");
  }

 private:
  WatcherState state_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

}  // namespace tavin::testing
