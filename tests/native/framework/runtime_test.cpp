/*
 * Checks Runtime, a pool of worker threads that runs tasks given to spawn, delays tasks with
 * spawn_after, and runs a body inline with block_on. The tests use real threads and poll with
 * short sleeps up to a bounded total, so a broken runtime fails on a timeout instead of hanging.
 */
#include "framework/runtime.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace tavin::framework {
namespace {

using namespace std::chrono_literals;

TEST(Runtime, RunsTasksOnSeveralWorkersAtOnce) {
  // Three workers, three tasks that each wait until all three have arrived; with fewer threads the
  // tasks would not all be present at once and fewer thread ids would be seen.
  Runtime runtime(3);
  std::mutex m;
  std::condition_variable cv;
  int arrived = 0;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 3; ++i) {
    runtime.spawn([&] {
      std::unique_lock lock(m);
      threads.insert(std::this_thread::get_id());
      ++arrived;
      cv.notify_all();
      // Every task waits for the others: only true parallelism lets them all finish.
      cv.wait_for(lock, 5s, [&] { return arrived == 3; });
    });
  }
  std::unique_lock lock(m);
  ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return arrived == 3; }));
  EXPECT_EQ(threads.size(), 3u);
  // No task ran on the test's own thread.
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(Runtime, TimersRunInOrderOfTheirDueTime) {
  // One worker, so tasks run one at a time: the plain spawn, then the 20 ms timer, then the 60 ms
  // one, though they were queued in the reverse order.
  Runtime runtime(1);
  std::mutex m;
  std::vector<int> order;
  std::atomic<int> done{0};
  runtime.spawn_after(60ms, [&] {
    std::lock_guard l(m);
    order.push_back(3);
    ++done;
  });
  runtime.spawn_after(20ms, [&] {
    std::lock_guard l(m);
    order.push_back(2);
    ++done;
  });
  runtime.spawn([&] {
    std::lock_guard l(m);
    order.push_back(1);
    ++done;
  });
  for (int i = 0; i < 500 && done < 3; ++i) std::this_thread::sleep_for(5ms);
  std::lock_guard l(m);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Runtime, AFailingTaskLeavesTheWorkerRunning) {
  Runtime runtime(1);
  std::atomic<bool> ran{false};
  // The exception must not end the only worker, or the next task would never run.
  runtime.spawn([] { throw std::runtime_error("inside"); });
  runtime.spawn([&] { ran = true; });
  for (int i = 0; i < 500 && !ran; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(ran);
}

TEST(Runtime, ShutdownDropsWhatIsNotDueAndRefusesNewTasks) {
  std::atomic<int> ran{0};
  {
    Runtime runtime(2);
    runtime.spawn_after(10s, [&] { ++ran; });
    // After shutdown the 10 s timer is dropped and the later spawn is refused, so neither
    // increments ran, even once the runtime is destroyed.
    runtime.shutdown();
    runtime.spawn([&] { ++ran; });
  }
  EXPECT_EQ(ran, 0);
}

TEST(Runtime, BlockOnRunsTheBodyOnTheCallingThread) {
  Runtime runtime(1);
  auto id = runtime.block_on([] { return std::this_thread::get_id(); });
  EXPECT_EQ(id, std::this_thread::get_id());
}

// framework_runtime returns one shared instance with at least two workers; the test shuts it down
// at the end to stop its threads.
TEST(Runtime, FrameworkRuntimeIsCreatedOnceOnFirstUse) {
  Runtime& a = framework_runtime();
  Runtime& b = framework_runtime();
  EXPECT_EQ(&a, &b);
  EXPECT_GE(a.workers(), 2u);
  std::atomic<bool> ran{false};
  a.spawn([&] { ran = true; });
  for (int i = 0; i < 500 && !ran; ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(ran);
  shutdown_framework_runtime();
}

}  // namespace
}  // namespace tavin::framework
