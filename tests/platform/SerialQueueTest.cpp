/*
 * Tests the dispatch primitives. A labelled serial queue must run its async tasks one at a time in
 * posting order. Its sync call acts as a barrier and runs inline when made from the queue's own
 * task, and its destructor runs whatever is still pending. The global pool must run two tasks at
 * once, and Once must run its initialiser a single time across threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Once.h"
#include "platform/dispatch/SerialQueue.h"

namespace {

using namespace std::chrono_literals;
using platform::dispatch::SerialQueue;

TEST(SerialQueueTest, RunsTasksFromManyThreadsOneAtATimeInPostedOrder) {
  SerialQueue queue("com.tallowmere.test.serial");
  EXPECT_EQ(queue.label(), "com.tallowmere.test.serial");
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 500;
  // seen[t] is touched only from queue tasks, so with no overlap it needs no lock. Order is
  // checked per posting thread only, since posts from different threads interleave freely.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        queue.async([&, t, i] {
          // If another task were already running, the counter would be above zero on entry.
          if (running.fetch_add(1) != 0) overlapped = true;
          seen[t].push_back(i);
          running.fetch_sub(1);
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // The empty sync is a barrier: it returns only after all 2000 earlier tasks have run.
  queue.sync([] {});  // everything posted before has run
  EXPECT_FALSE(overlapped);
  for (const auto& fromOneThread : seen) {
    ASSERT_EQ(fromOneThread.size(), static_cast<std::size_t>(kPostsEach));
    EXPECT_TRUE(std::is_sorted(fromOneThread.begin(), fromOneThread.end()));
  }
}

TEST(SerialQueueTest, SyncWaitsForEarlierTasksAndRunsOnTheQueue) {
  SerialQueue queue("sync");
  std::vector<int> order;
  for (int i = 0; i < 100; ++i) queue.async([&, i] { order.push_back(i); });
  bool onQueue = false;
  queue.sync([&] {
    onQueue = queue.isCurrent();
    order.push_back(100);
  });
  EXPECT_TRUE(onQueue);
  // isCurrent is true only on the thread running the queue's task, not on the caller of sync.
  EXPECT_FALSE(queue.isCurrent());
  ASSERT_EQ(order.size(), 101u);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(SerialQueueTest, SyncFromItsOwnTaskRunsInlineInsteadOfDeadlocking) {
  SerialQueue queue("reentrant");
  std::vector<std::string> order;
  queue.sync([&] {
    queue.sync([&] { order.push_back("inner"); });
    order.push_back("outer");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST(SerialQueueTest, DestroyingRunsWhatIsStillPending) {
  std::atomic<int> ran{0};
  {
    SerialQueue queue("pending");
    std::atomic<bool> release{false};
    // The first task holds the queue until release, so the ten counting tasks are posted behind
    // it. Whether they run before or during destruction, all ten must run.
    queue.async([&] {
      while (!release) std::this_thread::yield();
    });
    for (int i = 0; i < 10; ++i) queue.async([&] { ++ran; });
    release = true;
  }
  EXPECT_EQ(ran, 10);
}

TEST(GlobalQueueTest, RunsTasksConcurrently) {
  auto& pool = platform::dispatch::globalQueue();
  // At least two worker threads are needed, or the two waiting tasks below could never both
  // finish.
  ASSERT_GE(pool.threadCount(), 2u);
  // Two tasks that each wait for the other can only both finish when they run side by side.
  std::atomic<int> arrived{0};
  std::atomic<int> finished{0};
  for (int i = 0; i < 2; ++i) {
    pool.async([&] {
      ++arrived;
      while (arrived < 2) std::this_thread::yield();
      ++finished;
    });
  }
  // Pumping the main queue serves as a timed wait; the test thread takes no part in the pool.
  EXPECT_TRUE(platform::dispatch::mainQueue().runUntil([&] { return finished == 2; }, 10s));
}

TEST(OnceTest, RunsTheInitialiserOnceAcrossThreads) {
  platform::dispatch::Once once;
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { once.call([&] { ++calls; }); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(calls, 1);
}

}  // namespace
