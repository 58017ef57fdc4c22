/*
 * Runs tasks on a pool of worker threads, ordered by due time in one queue guarded by a mutex and
 * condition variable; framework_runtime keeps one shared instance created on first use.
 */
#include "framework/runtime.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace tavin::framework {

Runtime::Runtime(unsigned workers) {
  // A request for zero workers still starts one.
  workers = std::max(1u, workers);
  try {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  } catch (...) {
    // Joins the workers already started before the exception leaves the constructor.
    shutdown();
    throw;
  }
}

Runtime::~Runtime() { shutdown(); }

void Runtime::spawn(std::function<void()> task) {
  spawn_after(std::chrono::milliseconds(0), std::move(task));
}

void Runtime::spawn_after(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    // Once shutdown has begun, new tasks are dropped silently.
    if (stopping_) return;
    queue_.push(Timed{std::chrono::steady_clock::now() + delay, next_seq_++, std::move(task)});
  }
  wake_.notify_one();
}

void Runtime::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) {
    // A worker that calls shutdown cannot join itself, so its own thread is detached instead.
    if (t.joinable() && t.get_id() != std::this_thread::get_id())
      t.join();
    else if (t.joinable())
      t.detach();
  }
  threads_.clear();
  std::lock_guard lock(mutex_);
  while (!queue_.empty()) queue_.pop();
}

void Runtime::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (queue_.empty()) {
      if (stopping_) return;
      wake_.wait(lock);
      continue;
    }
    auto now = std::chrono::steady_clock::now();
    if (queue_.top().due > now) {
      // When stopping, tasks not yet due are left for shutdown to drop, while due ones still run
      // first.
      if (stopping_) return;
      // A copy: the wait reads the instant again after the lock is let go, when a task pushed
      // meanwhile may have moved the queue's storage.
      const auto due = queue_.top().due;
      wake_.wait_until(lock, due);
      continue;
    }
    // Moving out of top is allowed because the element is popped next and the ordering reads only
    // due and seq.
    auto task = std::move(const_cast<Timed&>(queue_.top()).task);
    queue_.pop();
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "task failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "task failed\n");
    }
    // Destroys the task's captures before relocking, so a destructor that spawns does not deadlock
    // on the mutex.
    task = nullptr;
    lock.lock();
  }
}

namespace {

std::mutex framework_runtime_mutex;
std::unique_ptr<Runtime>& framework_runtime_slot() {
  static std::unique_ptr<Runtime> slot;
  return slot;
}

}  // namespace

Runtime& framework_runtime() {
  std::lock_guard lock(framework_runtime_mutex);
  auto& slot = framework_runtime_slot();
  if (!slot) {
    // hardware_concurrency returns 0 when unknown, which gives 2 workers; eight cores give 4.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    slot = std::make_unique<Runtime>(n);
  }
  return *slot;
}

void shutdown_framework_runtime() {
  std::unique_ptr<Runtime> runtime;
  {
    std::lock_guard lock(framework_runtime_mutex);
    // The slot is emptied under the lock and the runtime stopped outside it; a later
    // framework_runtime call creates a fresh one.
    runtime = std::move(framework_runtime_slot());
  }
  if (runtime) runtime->shutdown();
}

}  // namespace tavin::framework
