#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace tavin::framework {

// A multi-threaded task runtime with timers: worker threads take tasks in order of their due
// time. A task that throws is reported on standard error and the worker goes on.
class Runtime {
 public:
  // Starts the workers; throws std::system_error when a thread cannot start.
  explicit Runtime(unsigned workers);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void spawn(std::function<void()> task);
  void spawn_after(std::chrono::milliseconds delay, std::function<void()> task);
  // Runs `body` on the calling thread to its end; the workers stay available meanwhile.
  template <class F>
  decltype(auto) block_on(F&& body) {
    return std::forward<F>(body)();
  }
  // Lets the queued tasks that are due finish, drops the rest and joins the workers.
  void shutdown();

  unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

 private:
  struct Timed {
    std::chrono::steady_clock::time_point due;
    std::uint64_t seq;
    std::function<void()> task;
    bool operator>(const Timed& other) const {
      return due != other.due ? due > other.due : seq > other.seq;
    }
  };
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::priority_queue<Timed, std::vector<Timed>, std::greater<>> queue_;
  std::uint64_t next_seq_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The framework's own runtime, created on first use with a few workers; asynchronous commands,
// plugins' background work and analytics sending run on it.
Runtime& framework_runtime();
// Ends the framework runtime if it was ever created (at exit).
void shutdown_framework_runtime();

}  // namespace tavin::framework
