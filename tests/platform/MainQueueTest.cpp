/*
 * Tests the main dispatch queue and the application run loop built on it. The fixture's
 * VirtualMainQueue puts the queue on a virtual clock that moves only with advance(), so delayed
 * tasks run at exact virtual times, and record() makes tasks that append a name to ran so order is
 * checked by comparing lists. Tests without the fixture reset the queue themselves and run on the
 * real clock unless they switch the virtual one on; the ApplicationTest cases reset again at the
 * end so leftover tasks do not reach later tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Application.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/MainQueuePump.h"

namespace {

using namespace std::chrono_literals;
using platform::dispatch::mainQueue;

class MainQueueTest : public ::testing::Test {
 protected:
  // Kept for the whole test so the virtual clock stays in effect; ran is touched only by tasks run
  // on the draining thread.
  tests::VirtualMainQueue virtualQueue;
  std::vector<std::string> ran;
  // Captures this and a copy of name, so the task stays valid after the caller's string changes,
  // as long as the fixture still exists when it runs.
  auto record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }
};

// async() only queues, even when called on the main thread, so ran stays empty until the second
// drain runs all four in posting order.
TEST_F(MainQueueTest, AsyncNeverRunsInlineAndRunsInPostedOrder) {
  mainQueue().drain();  // makes this thread the main thread
  ASSERT_TRUE(mainQueue().isMainThread());
  for (const char* name : {"a", "b", "c", "d"}) mainQueue().async(record(name));
  EXPECT_TRUE(ran.empty());
  mainQueue().drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A task posted while draining goes behind "second" yet still runs before drain() returns, so one
// drain empties work added during it.
TEST_F(MainQueueTest, TasksPostedByRunningTasksRunInTheSameDrainAfterEarlierOnes) {
  mainQueue().async([this] {
    ran.push_back("outer");
    mainQueue().async(record("nested"));
    EXPECT_EQ(ran.back(), "outer");  // not inline, even from a task
  });
  mainQueue().async(record("second"));
  mainQueue().drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "nested"}));
}

// Deadlines are at virtual 0.5 s and 2 s; drain() alone runs neither. Advancing 0.499 s falls 1 ms
// short, 1 ms more reaches 0.5 s exactly, 1.4 s more gets to 1.9 s, and the final 0.1 s reaches 2
// s.
TEST_F(MainQueueTest, DelayedTasksWaitForTheVirtualClock) {
  mainQueue().asyncAfter(2s, record("2s"));
  mainQueue().asyncAfter(0.5s, record("0.5s"));
  mainQueue().drain();
  EXPECT_TRUE(ran.empty());
  mainQueue().advance(0.499s);
  EXPECT_TRUE(ran.empty());
  mainQueue().advance(1ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"0.5s"}));
  mainQueue().advance(1.4s);
  EXPECT_EQ(ran, (std::vector<std::string>{"0.5s"}));
  mainQueue().advance(0.1s);
  EXPECT_EQ(ran, (std::vector<std::string>{"0.5s", "2s"}));
  EXPECT_EQ(mainQueue().pendingCount(), 0u);
}

// One advance past every deadline runs all six, sorted by deadline, with the three 1 s tasks kept
// in the order they were posted.
TEST_F(MainQueueTest, DelayedTasksRunInDeadlineOrderAndPostedOrderOnTies) {
  struct Post {
    double delaySeconds;
    const char* name;
  };
  const std::vector<Post> posts = {
      {1.0, "1s-first"}, {0.2, "0.2s"}, {1.0, "1s-second"},
      {0.0, "now"},      {0.5, "0.5s"}, {1.0, "1s-third"},
  };
  for (const auto& post : posts)
    mainQueue().asyncAfter(std::chrono::duration<double>(post.delaySeconds), record(post.name));
  mainQueue().advance(5s);
  EXPECT_EQ(ran,
            (std::vector<std::string>{"now", "0.2s", "0.5s", "1s-first", "1s-second", "1s-third"}));
}

// Advancing 1.5 s runs the outer task, and now() inside it reads its deadline of 1 s rather than
// 1.5 s, so the inner delay counts from there.
TEST_F(MainQueueTest, DelaysPostedByATaskCountFromItsDeadline) {
  const auto start = mainQueue().now();
  std::vector<std::chrono::duration<double>> seenAt;
  mainQueue().asyncAfter(1s, [&] {
    seenAt.push_back(mainQueue().now() - start);
    mainQueue().asyncAfter(1s, [&] { seenAt.push_back(mainQueue().now() - start); });
  });
  mainQueue().advance(1.5s);
  ASSERT_EQ(seenAt.size(), 1u);
  mainQueue().advance(0.5s);  // the inner task is due at 2 s: 1 s after the outer one's deadline
  ASSERT_EQ(seenAt.size(), 2u);
  EXPECT_DOUBLE_EQ(seenAt[0].count(), 1.0);
  EXPECT_DOUBLE_EQ(seenAt[1].count(), 2.0);
  EXPECT_DOUBLE_EQ((mainQueue().now() - start) / 1.0s, 2.0);
}

// Four threads post 250 tasks each; runUntil drains on this thread until total reaches 1000 or 10
// s of real time pass. Each thread's values must arrive complete and ascending, though threads may
// interleave.
TEST_F(MainQueueTest, PostsFromOtherThreadsArriveOnTheMainThreadInOrder) {
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 250;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> notOnMain{0};
  int total = 0;  // touched only on the main thread
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        mainQueue().async([&, t, i] {
          if (!platform::dispatch::isMainThread()) ++notOnMain;
          seen[t].push_back(i);
          ++total;
        });
      }
    });
  }
  const bool arrived = mainQueue().runUntil([&] { return total == kThreads * kPostsEach; }, 10s);
  // Threads are joined before the asserts, since a failing ASSERT returns and destroying a
  // joinable std::thread terminates the program.
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(arrived);
  EXPECT_EQ(notOnMain, 0);
  for (const auto& fromOneThread : seen) {
    ASSERT_EQ(fromOneThread.size(), static_cast<std::size_t>(kPostsEach));
    EXPECT_TRUE(std::is_sorted(fromOneThread.begin(), fromOneThread.end()));
  }
}

// runUntil gives up and returns false after 20 ms of real time; the 1 s task is on the fixture's
// virtual clock, which waiting does not move.
TEST_F(MainQueueTest, RunUntilGivesUpAfterTheTimeoutWhenThePredicateNeverHolds) {
  bool ranDelayed = false;
  mainQueue().asyncAfter(1s, [&] { ranDelayed = true; });  // virtual: real time never reaches it
  EXPECT_FALSE(mainQueue().runUntil([] { return false; }, 20ms));
  EXPECT_FALSE(ranDelayed);
}

// isMainThread() is answered per thread: true here after drain(), false on a newly started thread.
TEST_F(MainQueueTest, OtherThreadsAreNotMain) {
  mainQueue().drain();
  bool otherIsMain = true;
  std::thread([&] { otherIsMain = platform::dispatch::isMainThread(); }).join();
  EXPECT_TRUE(platform::dispatch::isMainThread());
  EXPECT_FALSE(otherIsMain);
}

// resetForTesting() drops both immediate and delayed tasks, so moving the clock past the 1 s
// deadline still runs nothing.
TEST_F(MainQueueTest, ResetDropsPendingTasks) {
  mainQueue().async(record("dropped"));
  mainQueue().asyncAfter(1s, record("dropped later"));
  mainQueue().resetForTesting();
  mainQueue().advance(2s);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(mainQueue().pendingCount(), 0u);
}

// Without the fixture, a reset leaves the queue on the real clock; runUntil waits in real time and
// the task must not fire before its 30 ms.
TEST(MainQueueRealClockTest, DelayedTaskFiresByRealTime) {
  mainQueue().resetForTesting();
  ASSERT_FALSE(mainQueue().usesVirtualClock());
  std::atomic<bool> fired{false};
  const auto posted = std::chrono::steady_clock::now();
  mainQueue().asyncAfter(30ms, [&] { fired = true; });
  ASSERT_TRUE(mainQueue().runUntil([&] { return fired.load(); }, 10s));
  EXPECT_GE(std::chrono::steady_clock::now() - posted, 30ms);
}

// stop() from a task ends run() once that task returns: the earlier task has run, the later one
// never starts, and the final reset drops it.
TEST(ApplicationTest, StopFromATaskEndsRunAfterEarlierTasks) {
  mainQueue().resetForTesting();
  std::vector<std::string> ran;
  mainQueue().async([&] { ran.push_back("first"); });
  mainQueue().async([&] {
    ran.push_back("stopper");
    platform::Application::stop();
  });
  mainQueue().async([&] { ran.push_back("after stop"); });
  platform::Application::run();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "stopper"}));
  mainQueue().resetForTesting();
}

// The spin on runStarted holds back stop() until run() has executed the first task, so stop()
// reaches a loop that is already running and then waiting.
TEST(ApplicationTest, StopFromAnotherThreadEndsAWaitingRun) {
  mainQueue().resetForTesting();
  std::atomic<bool> runStarted{false};
  mainQueue().async([&] { runStarted = true; });
  std::thread stopper([&] {
    // Posts from here too, so the stop lands while run() is waiting for work.
    mainQueue().async([] {});
    while (!runStarted) std::this_thread::yield();
    platform::Application::stop();
  });
  platform::Application::run();
  stopper.join();
  EXPECT_TRUE(runStarted);
  EXPECT_TRUE(platform::dispatch::isMainThread());
  mainQueue().resetForTesting();
}

// Trace: first runs and posts a task that runs in the same pass; the 1 s task is never due because
// the virtual clock stands still, so the observer runs. Its first call posts a task, which runs
// before the loop goes idle again, and the second call stops the loop.
TEST(ApplicationTest, IdleObserverRunsOnceTheDueTasksAreDoneAndMayPostOrStop) {
  mainQueue().resetForTesting();
  mainQueue().useVirtualClock(true);
  std::vector<std::string> ran;
  int idles = 0;
  mainQueue().async([&] {
    ran.push_back("first");
    mainQueue().async([&] { ran.push_back("posted by first"); });
  });
  mainQueue().asyncAfter(1s, [&] { ran.push_back("not due on the standing clock"); });
  mainQueue().setIdleObserver([&] {
    ran.push_back("idle");
    // A post from the observer runs before the loop waits, then the loop is idle again.
    if (++idles == 1) mainQueue().async([&] { ran.push_back("posted by observer"); });
    if (idles == 2) platform::Application::stop();
  });
  platform::Application::run();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "posted by first", "idle", "posted by observer",
                                           "idle"}));
  mainQueue().resetForTesting();
  mainQueue().useVirtualClock(false);
}

}  // namespace
