#pragma once

#include <chrono>
#include <condition_variable>
#include <expected>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "framework/app_context.hpp"
#include "framework/app_handle.hpp"
#include "framework/state_store.hpp"
#include "framework/window.hpp"
#include "framework/window_spec.hpp"

namespace tavin::testing {

// An event as it was sent.
struct Event {
  std::string name;
  nlohmann::json payload;
};

// How a FakeApp runs the tasks it is handed.
enum class Tasks {
  Threaded,   // each on a thread of its own, as the runtime does; joined when the app goes
  Immediate,  // at once, on the caller's thread, so the task is done when spawn returns
};

// An application handle for tests of code that uses the framework without GTK: managed state,
// events recorded from any thread, windows found by label, and the windows and icon asked for.
class FakeApp : public framework::AppHandle {
 public:
  explicit FakeApp(Tasks tasks = Tasks::Threaded) : tasks_(tasks) {}
  ~FakeApp() override {
    // A task may spawn another: join until none is left.
    for (;;) {
      std::vector<std::thread> running;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(threads_);
      }
      if (running.empty()) break;
      for (auto& t : running) t.join();
    }
  }
  FakeApp(const FakeApp&) = delete;
  FakeApp& operator=(const FakeApp&) = delete;

  void emit(std::string_view event, const nlohmann::json& payload) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back({std::string(event), payload});
    changed_.notify_all();
  }
  void spawn(std::function<void()> task) override {
    if (tasks_ == Tasks::Immediate) {
      task();
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    threads_.emplace_back(std::move(task));
  }

  framework::Window* get_window(std::string_view label) override {
    for (auto* w : window_list) {
      if (w->label() == label) return w;
    }
    return nullptr;
  }
  std::vector<framework::Window*> windows() override { return window_list; }
  std::expected<framework::Window*, std::string> create_window(
      const framework::WindowSpec& spec) override {
    if (get_window(spec.label)) {
      return std::unexpected("a window with label `" + spec.label + "` already exists");
    }
    created.push_back(spec);
    return nullptr;
  }
  const framework::AppContext* context() const override { return context_ ? &*context_ : nullptr; }
  void set_new_window_icon(framework::RgbaImage icon) override {
    new_window_icon = std::move(icon);
  }

  std::vector<Event> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  // Waits (generously) until `done` holds, checking it after every event; true when it did.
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

  framework::StateStore states;
  std::vector<framework::Window*> window_list;
  std::vector<framework::WindowSpec> created;
  std::optional<framework::AppContext> context_;
  std::optional<framework::RgbaImage> new_window_icon;

 protected:
  void* state_ptr(std::type_index type) override {
    void* p = states.get(type);
    if (!p) throw std::out_of_range("state not managed");
    return p;
  }

 private:
  Tasks tasks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
  std::vector<std::thread> threads_;
};

}  // namespace tavin::testing
