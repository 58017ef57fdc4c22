#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "framework/app_handle.hpp"

namespace tavin::driver {

// Writes whole lines to standard output from any thread.
class LineWriter {
 public:
  explicit LineWriter(std::FILE* out) : out_(out) {}
  void write(std::string_view line);

 private:
  std::mutex mutex_;
  std::FILE* out_;
};

// A small pool standing in for the framework's async runtime. The destructor runs what is
// queued, then joins.
class TaskPool {
 public:
  explicit TaskPool(unsigned threads);
  ~TaskPool();
  void post(std::function<void()> task);

 private:
  void work();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The application handle of the command driver: no windows; events become output lines.
class DriverApp : public framework::AppHandle {
 public:
  explicit DriverApp(LineWriter& out);
  ~DriverApp() override;

  void emit(std::string_view event, const nlohmann::json& payload) override;
  void spawn(std::function<void()> task) override;

  template <class T>
  void manage(std::shared_ptr<T> state) {
    states_[std::type_index(typeid(T))] = std::move(state);
  }

 protected:
  void* state_ptr(std::type_index type) override;

 private:
  LineWriter& out_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
  TaskPool pool_{4};
};

}  // namespace tavin::driver
