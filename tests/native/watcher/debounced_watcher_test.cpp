/*
 * Checks two behaviours of DebouncedWatcher: a file written again and again gives exactly one
 * Settled event, no sooner than the debounce after the last write, and an overflowing inotify
 * queue reaches the handler as an error batch. Collector stores events with their arrival time
 * under a mutex and notifies a condition variable. Tests can therefore wait with a limit rather
 * than sleep.
 */
#include "watcher/debounced_watcher.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "test_support.hpp"

namespace tavin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::WatchedFolder;
using testing::write_file;

struct Seen {
  DebouncedEvent event;
  // Time the handler received the event, compared with the last write's time.
  Clock::time_point at;
};

// Collects every batch a watcher hands over.
class Collector {
 public:
  // The returned handler runs on the watcher's thread. Event batches are stored; error batches are
  // only counted.
  BatchHandler handler() {
    return [this](const DebounceBatch& batch) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (const auto* events = std::get_if<std::vector<DebouncedEvent>>(&batch)) {
        for (const auto& event : *events) seen_.push_back({event, Clock::now()});
      } else {
        errors_ += std::get<std::vector<WatchError>>(batch).size();
      }
      changed_.notify_all();
    };
  }

  // The predicate is checked under the lock at each notification; false means the limit passed
  // first.
  template <class Done>
  bool wait(Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return done(seen_, errors_); });
  }

  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Seen> seen_;
  size_t errors_ = 0;
};

bool settled(const std::vector<Seen>& seen, const fs::path& path) {
  for (const auto& item : seen) {
    if (item.event.path == path && item.event.kind == DebouncedEventKind::Settled) return true;
  }
  return false;
}

TEST(DebouncedWatcher, AFileThatKeepsChangingSettlesOnceAfterTheLastWrite) {
  WatchedFolder folder;
  Collector collector;
  // Writes every 100 ms for 20 rounds, about 2 s, so no gap reaches the 500 ms debounce until the
  // loop ends.
  auto watcher = DebouncedWatcher::create(std::chrono::milliseconds(500), collector.handler());
  ASSERT_TRUE(watcher.has_value());
  ASSERT_TRUE((*watcher)->watch_recursive(folder.path()).has_value());

  fs::path file = folder.path() / "busy.log";
  Clock::time_point last_write;
  for (int i = 0; i < 20; ++i) {
    write_file(file, "line\n", true);
    last_write = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(collector.wait([&](const auto& seen, size_t) { return settled(seen, file); }));

  int settled_count = 0;
  for (const auto& item : collector.seen()) {
    if (item.event.path != file || item.event.kind != DebouncedEventKind::Settled) continue;
    ++settled_count;
    // The delay is measured from the last write, so a Settled event sent earlier than 500 ms after
    // it fails.
    EXPECT_GE(item.at - last_write, std::chrono::milliseconds(500));
  }
  EXPECT_EQ(settled_count, 1);
}

TEST(DebouncedWatcher, AnOverflowingQueueArrivesAsAnErrorBatch) {
  // Skipped when the limit cannot be read or exceeds 200000; that bound caps the write loop below.
  std::ifstream limit_file("/proc/sys/fs/inotify/max_queued_events");
  long limit = 0;
  if (!(limit_file >> limit) || limit <= 0 || limit > 200000) GTEST_SKIP() << "queue limit unknown";

  WatchedFolder folder;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::condition_variable changed;
  bool first_batch = false;
  bool error_batch = false;
  auto watcher =
      DebouncedWatcher::create(std::chrono::milliseconds(10), [&](const DebounceBatch& batch) {
        {
          std::lock_guard<std::mutex> lock(mutex);
          if (std::holds_alternative<std::vector<WatchError>>(batch)) error_batch = true;
          first_batch = true;
        }
        changed.notify_all();
        // While blocked here, the watcher thread cannot drain inotify, so the queue fills.
        released.wait();  // keep the thread away from the queue while it fills
      });
  ASSERT_TRUE(watcher.has_value());
  // Lets the handler go before the watcher is dropped, whatever the test's outcome.
  struct Release {
    std::promise<void>& promise;
    bool done = false;
    // Sets the promise only once, since a second set_value would throw.
    void operator()() {
      if (!done) promise.set_value();
      done = true;
    }
    // Releases the handler on an early ASSERT return too, so the watcher can be destroyed.
    ~Release() { (*this)(); }
  } let_go{release};
  ASSERT_TRUE((*watcher)->watch_recursive(folder.path()).has_value());
  // Produces the first batch, which parks the handler at released.wait().
  write_file(folder.path() / "first", "x");
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return first_batch; }));
  }
  // Alternating files, so the kernel cannot merge the events.
  std::ofstream a(folder.path() / "a"), b(folder.path() / "b");
  // limit + 100 writes produce more events than the queue holds.
  for (long i = 0; i < limit + 100; ++i) {
    (i % 2 ? a : b) << 'x' << std::flush;
  }
  // Only after release can the thread read the overflowed queue and deliver the error batch.
  let_go();
  std::unique_lock<std::mutex> lock(mutex);
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return error_batch; }));
}

}  // namespace
}  // namespace tavin
