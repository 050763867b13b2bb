#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform::dispatch {

// The queue of the main thread: UI and nearly all state live on it. Work posted here runs only
// when a run loop pumps it: Application::run() in the program, drain()/advance()/runUntil() in
// tests. Whichever thread pumps becomes the main thread; until one does, the process's initial
// thread is the main thread.
//
// Time: delays are measured by the queue's own clock. By default that is the steady clock; with
// useVirtualClock(true) the clock stands still until advance() moves it, so tests never sleep for
// the app's delays.
class MainQueue {
 public:
  using Task = std::function<void()>;
  using Clock = std::chrono::steady_clock;
  using TimePoint = Clock::time_point;
  using Duration = std::chrono::duration<double>;

  // Runs `task` later on the main thread, never inline; tasks run in the order posted.
  // Safe from any thread.
  void async(Task task);
  // Runs `task` once the queue's clock has moved `delay` past now. Equal deadlines run in the
  // order posted. Safe from any thread.
  void asyncAfter(Duration delay, Task task);

  bool isMainThread() const;
  // The queue's clock: the steady clock, or the virtual clock while that is on.
  TimePoint now() const;

  // --- Run loop (Application uses these) ---
  // Pumps on the calling thread until stop(); waits for work in between.
  void run();
  // Makes the current or next run() return after the task running now. Safe from any thread.
  void stop();
  // Runs on the main thread each time run() has run every task that is due and is about to wait
  // for more, so a front end can draw what changed and take its next input. Empty: none.
  void setIdleObserver(Task observer);

  // --- Test pump ---
  // Runs every task that is due now, including those that running tasks post and that are due.
  void drain();
  // Moves the virtual clock forward by `duration`, running due tasks in deadline order (posted
  // order on equal deadlines) with the clock set to each task's deadline as it runs. On the real
  // clock it pumps for `duration` of real time instead.
  void advance(Duration duration);
  // Pumps (tasks from any thread, and delayed tasks on the real clock) until `predicate` holds or
  // `timeout` of real time has passed. Returns whether the predicate holds. The predicate is
  // checked after each task and every few milliseconds, so it may watch state set elsewhere.
  bool runUntil(const std::function<bool()>& predicate, Duration timeout);
  // Turns the virtual clock on or off. Turning it on starts it at the current steady time.
  void useVirtualClock(bool on);
  bool usesVirtualClock() const;
  // Drops pending tasks and the idle observer, clears a pending stop and forgets which thread is
  // main.
  void resetForTesting();

  // Number of tasks waiting, due or not.
  std::size_t pendingCount() const;

 private:
  using Key = std::pair<TimePoint, std::uint64_t>;  // deadline, then posting order

  void post(TimePoint deadline, Task task);
  TimePoint nowLocked() const;
  void claimMainThread();
  // Takes the earliest task due at or before `limit`, or nothing.
  std::optional<Task> takeDue(TimePoint limit);
  bool hasDueTask() const;
  // Runs due tasks until none is due or `shouldStop` says so.
  void runDue(const std::function<bool()>& shouldStop);
  // Sleeps until the next deadline (real clock), a post, stop() or `until`.
  void waitForWork(std::optional<TimePoint> until);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<Key, Task> tasks_;
  std::uint64_t nextSequence_ = 0;
  std::uint64_t postsSeen_ = 0;  // bumped on each post, so waiters see what arrived
  std::optional<TimePoint> virtualNow_;
  std::optional<std::thread::id> mainThread_;
  bool stopRequested_ = false;
  Task idleObserver_;
};

// The one main queue of the process.
MainQueue& mainQueue();

// Shorthand for mainQueue().isMainThread().
bool isMainThread();

}  // namespace platform::dispatch
