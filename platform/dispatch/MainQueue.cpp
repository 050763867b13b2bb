/*
 * Implements the main-thread queue as a map ordered by deadline, then posting sequence; tasks are
 * taken one at a time under the mutex and run with it released, so a running task may post more.
 * Deadlines are read from the steady clock, or from a virtual clock that moves only when takeDue()
 * or advance() sets it forward. run(), drain(), advance() and runUntil() each claim the calling
 * thread as main before pumping. postsSeen_ lets waitForWork tell a new post from a spurious wake,
 * and run() clears the stop flag as it returns.
 */
#include "platform/dispatch/MainQueue.h"

#include <unistd.h>

#include <algorithm>

namespace platform::dispatch {

namespace {

// Before any thread pumps, the process's initial thread counts as main.
bool isInitialThread() { return gettid() == getpid(); }

constexpr auto kPredicatePollInterval = std::chrono::milliseconds(2);

}  // namespace

void MainQueue::async(Task task) {
  std::unique_lock lock(mutex_);
  // The deadline comes from the queue's clock, so on the virtual clock an async task is due at
  // once, at the virtual now.
  const TimePoint deadline = nowLocked();
  lock.unlock();
  post(deadline, std::move(task));
}

void MainQueue::asyncAfter(Duration delay, Task task) {
  std::unique_lock lock(mutex_);
  const auto offset =
      std::chrono::duration_cast<Clock::duration>(std::max(delay, Duration::zero()));
  const TimePoint deadline = nowLocked() + offset;
  lock.unlock();
  post(deadline, std::move(task));
}

void MainQueue::post(TimePoint deadline, Task task) {
  {
    std::lock_guard lock(mutex_);
    // The rising sequence breaks ties, so equal deadlines run in posting order; notify_all reaches
    // whichever of run() or runUntil() is waiting.
    tasks_.emplace(Key{deadline, nextSequence_++}, std::move(task));
    ++postsSeen_;
  }
  wake_.notify_all();
}

bool MainQueue::isMainThread() const {
  std::lock_guard lock(mutex_);
  return mainThread_ ? *mainThread_ == std::this_thread::get_id() : isInitialThread();
}

MainQueue::TimePoint MainQueue::now() const {
  std::lock_guard lock(mutex_);
  return nowLocked();
}

MainQueue::TimePoint MainQueue::nowLocked() const { return virtualNow_.value_or(Clock::now()); }

void MainQueue::claimMainThread() {
  std::lock_guard lock(mutex_);
  mainThread_ = std::this_thread::get_id();
}

std::optional<MainQueue::Task> MainQueue::takeDue(TimePoint limit) {
  std::lock_guard lock(mutex_);
  // The map's first entry has the earliest deadline, so if it is not due, nothing is.
  if (tasks_.empty() || tasks_.begin()->first.first > limit) return std::nullopt;
  auto node = tasks_.extract(tasks_.begin());
  // A task runs with the virtual clock at its own deadline, so what it schedules is relative
  // to the moment it was meant to run.
  if (virtualNow_ && *virtualNow_ < node.key().first) virtualNow_ = node.key().first;
  return std::move(node.mapped());
}

bool MainQueue::hasDueTask() const {
  std::lock_guard lock(mutex_);
  return !tasks_.empty() && tasks_.begin()->first.first <= nowLocked();
}

void MainQueue::runDue(const std::function<bool()>& shouldStop) {
  while (!shouldStop()) {
    // The limit is read again before each task, so on the real clock a task that falls due while
    // others run is taken too, and on the virtual clock the limit follows the deadlines takeDue
    // has set.
    auto task = takeDue(now());
    if (!task) return;
    if (*task) (*task)();
  }
}

void MainQueue::waitForWork(std::optional<TimePoint> until) {
  std::unique_lock lock(mutex_);
  const std::uint64_t seen = postsSeen_;
  auto deadline = until;
  // On the real clock the wait ends by the next deadline; virtual time never passes by itself, so
  // there only a post, stop() or `until` ends it.
  if (!virtualNow_ && !tasks_.empty()) {
    const TimePoint next = tasks_.begin()->first.first;
    deadline = deadline ? std::min(*deadline, next) : next;
  }
  // On the virtual clock nothing else wakes a task that is due already.
  if (virtualNow_ && !tasks_.empty() && tasks_.begin()->first.first <= *virtualNow_) return;
  // postsSeen_ is read and compared under the same lock that post() takes, so any post made after
  // entry ends the wait.
  const auto woken = [&] { return stopRequested_ || postsSeen_ != seen; };
  if (deadline) {
    wake_.wait_until(lock, *deadline, woken);
  } else {
    wake_.wait(lock, woken);
  }
}

void MainQueue::run() {
  claimMainThread();
  const auto stopped = [this] {
    std::lock_guard lock(mutex_);
    return stopRequested_;
  };
  while (true) {
    runDue(stopped);
    // Checked before the idle observer, so a stop from a task ends the loop without one more idle
    // call.
    if (stopped()) break;
    Task observer;
    {
      std::lock_guard lock(mutex_);
      observer = idleObserver_;
    }
    if (observer) {
      observer();
      // What the observer posted or stopped is handled before any wait.
      if (stopped() || hasDueTask()) continue;
    }
    waitForWork(std::nullopt);
  }
  std::lock_guard lock(mutex_);
  // Clearing the flag lets a later run() pump again; a stop() made before run() makes it return
  // without running any task, because runDue checks the flag first.
  stopRequested_ = false;
}

void MainQueue::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
}

void MainQueue::setIdleObserver(Task observer) {
  std::lock_guard lock(mutex_);
  idleObserver_ = std::move(observer);
}

void MainQueue::drain() {
  claimMainThread();
  runDue([] { return false; });
}

void MainQueue::advance(Duration duration) {
  // With no virtual time to move, it pumps real time instead; the never-true predicate makes
  // runUntil wait out the whole duration.
  if (!usesVirtualClock()) {
    runUntil([] { return false; }, duration);
    return;
  }
  claimMainThread();
  TimePoint target;
  {
    std::lock_guard lock(mutex_);
    target = *virtualNow_ +
             std::chrono::duration_cast<Clock::duration>(std::max(duration, Duration::zero()));
  }
  // Each task moves the virtual clock to its own deadline, and tasks posted meanwhile that fall
  // before the target run in the same pass: from virtual 0, advance(1) runs a task due at 0.3 that
  // posts one 0.5 later, and that one, due at 0.8, runs too.
  while (auto task = takeDue(target)) {
    if (*task) (*task)();
  }
  {
    std::lock_guard lock(mutex_);
    // The clock then lands on the target even if no task was due there; the checks leave it alone
    // if a task turned the virtual clock off or set it past the target.
    if (virtualNow_ && *virtualNow_ < target) virtualNow_ = target;
  }
}

bool MainQueue::runUntil(const std::function<bool()>& predicate, Duration timeout) {
  claimMainThread();
  // The timeout is always measured in real time, even while the virtual clock is on, so runUntil
  // can't wait forever on time that never passes.
  const TimePoint giveUp = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::max(timeout, Duration::zero()));
  while (true) {
    if (predicate()) return true;
    runDue(predicate);
    if (predicate()) return true;
    const TimePoint realNow = Clock::now();
    if (realNow >= giveUp) return false;
    // The predicate may watch state other threads change without posting here, so look again
    // every few milliseconds.
    waitForWork(std::min(giveUp, realNow + kPredicatePollInterval));
  }
}

void MainQueue::useVirtualClock(bool on) {
  std::lock_guard lock(mutex_);
  // Turning it on while it is already on keeps the current virtual time.
  if (on && !virtualNow_) virtualNow_ = Clock::now();
  if (!on) virtualNow_.reset();
}

bool MainQueue::usesVirtualClock() const {
  std::lock_guard lock(mutex_);
  return virtualNow_.has_value();
}

void MainQueue::resetForTesting() {
  std::map<Key, Task> dropped;
  Task droppedObserver;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
    droppedObserver.swap(idleObserver_);
    stopRequested_ = false;
    mainThread_.reset();
  }
  // Dropped tasks are destroyed unlocked: their captures may post on destruction.
}

std::size_t MainQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

MainQueue& mainQueue() {
  // Never destroyed: other threads may still post while the process exits.
  static MainQueue* const queue = new MainQueue;
  return *queue;
}

bool isMainThread() { return mainQueue().isMainThread(); }

}  // namespace platform::dispatch
