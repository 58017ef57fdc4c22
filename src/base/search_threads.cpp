#include "base/search_threads.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace tavin {

struct SearchThread {
  std::thread thread;
  std::condition_variable wake;
  // Set while the thread runs a crew's work.
  const std::function<void()>* work = nullptr;
  // Belongs to a crew, from its start until it has been joined.
  bool taken = false;
  bool quit = false;
};

namespace {

struct Pool {
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<std::unique_ptr<SearchThread>> threads;
};

void before_fork();
void after_fork_in_parent();
void after_fork_in_child();

// Never destroyed: its threads wait for work until the process ends.
Pool& pool() {
  static Pool* const shared = [] {
    auto* made = new Pool;
    pthread_atfork(&before_fork, &after_fork_in_parent, &after_fork_in_child);
    return made;
  }();
  return *shared;
}

// A thread idle this long ends, giving back its buffers; searches in a row keep theirs.
std::atomic<std::chrono::milliseconds::rep> idle_end_ms = 10000;

void serve(Pool& p, SearchThread& self) {
  std::unique_lock<std::mutex> lock(p.mutex);
  for (;;) {
    const std::chrono::milliseconds idle_end(idle_end_ms.load(std::memory_order_relaxed));
    const bool woken =
        self.wake.wait_for(lock, idle_end, [&] { return self.work != nullptr || self.quit; });
    if (!woken && !self.taken) {
      // Nobody waits for this thread: it leaves the pool and ends on its own.
      auto mine = std::find_if(p.threads.begin(), p.threads.end(),
                               [&](const auto& t) { return t.get() == &self; });
      std::unique_ptr<SearchThread> record = std::move(*mine);
      p.threads.erase(mine);
      record->thread.detach();
      lock.unlock();
      return;
    }
    if (self.work == nullptr) {
      if (self.quit) return;
      continue;
    }
    const std::function<void()>& work = *self.work;
    lock.unlock();
    work();
    lock.lock();
    self.work = nullptr;
    p.finished.notify_all();
  }
}

// The idle threads end, and the lock is held across the fork, so that the child gets it free
// and no thread of the parent that the child lacks can be waited for there.
void before_fork() {
  Pool& p = pool();
  std::vector<std::unique_ptr<SearchThread>> ending;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    auto idle = std::stable_partition(p.threads.begin(), p.threads.end(),
                                      [](const auto& t) { return t->taken; });
    for (auto it = idle; it != p.threads.end(); ++it) {
      (*it)->quit = true;
      (*it)->wake.notify_one();
      ending.push_back(std::move(*it));
    }
    p.threads.erase(idle, p.threads.end());
  }
  for (auto& t : ending) t->thread.join();
  p.mutex.lock();
}

void after_fork_in_parent() { pool().mutex.unlock(); }

void after_fork_in_child() {
  Pool& p = pool();
  // Threads busy in the parent do not exist here; their records are kept, never joined.
  static auto* const lost = new std::vector<std::unique_ptr<SearchThread>>;
  for (auto& t : p.threads) lost->push_back(std::move(t));
  p.threads.clear();
  p.mutex.unlock();
}

}  // namespace

SearchCrew::SearchCrew(unsigned count, std::function<void()> work) : work_(std::move(work)) {
  Pool& p = pool();
  std::lock_guard<std::mutex> lock(p.mutex);
  for (const auto& t : p.threads) {
    if (members_.size() == count) break;
    if (t->taken) continue;
    t->taken = true;
    members_.push_back(t.get());
  }
  while (members_.size() < count) {
    auto made = std::make_unique<SearchThread>();
    SearchThread* raw = made.get();
    try {
      raw->thread = std::thread([&p, raw] { serve(p, *raw); });
    } catch (const std::system_error&) {
      // No more threads can be had: the work goes ahead on those there are.
      if (members_.empty()) throw;
      break;
    }
    raw->taken = true;
    p.threads.push_back(std::move(made));
    members_.push_back(raw);
  }
  for (SearchThread* member : members_) {
    member->work = &work_;
    member->wake.notify_one();
  }
}

SearchCrew::~SearchCrew() { join(); }

void set_search_thread_idle_end(std::chrono::milliseconds idle) {
  idle_end_ms.store(idle.count(), std::memory_order_relaxed);
}

std::size_t kept_search_threads() {
  Pool& p = pool();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.threads.size();
}

void SearchCrew::join() {
  if (members_.empty()) return;
  Pool& p = pool();
  std::unique_lock<std::mutex> lock(p.mutex);
  p.finished.wait(lock, [&] {
    return std::all_of(members_.begin(), members_.end(),
                       [](const SearchThread* t) { return t->work == nullptr; });
  });
  for (SearchThread* member : members_) member->taken = false;
  members_.clear();
}

}  // namespace tavin
