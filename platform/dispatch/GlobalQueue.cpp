/*
 * Runs tasks on a fixed pool of workers that all take from one deque under one mutex and sleep on
 * a condition variable until a task is posted or the pool stops. running_ counts tasks taken but
 * not finished, so isBusy covers waiting and running work.
 */
#include "platform/dispatch/GlobalQueue.h"

#include <algorithm>

namespace platform::dispatch {

ConcurrentQueue::ConcurrentQueue(unsigned threadCount) {
  // A count of zero still gets one worker.
  const unsigned count = std::max(1u, threadCount);
  workers_.reserve(count);
  for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

ConcurrentQueue::~ConcurrentQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void ConcurrentQueue::async(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

bool ConcurrentQueue::isBusy() const {
  std::lock_guard lock(mutex_);
  return !tasks_.empty() || running_ > 0;
}

void ConcurrentQueue::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    // Reached only once stopping with the deque empty: workers keep taking tasks after stopping_
    // is set, so every pending task runs before the join.
    if (tasks_.empty()) return;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    ++running_;
    lock.unlock();
    if (task) task();
    task = nullptr;
    lock.lock();
    --running_;
  }
}

ConcurrentQueue& globalQueue() {
  // Never destroyed: tasks may still be running while the process exits.
  static ConcurrentQueue* const queue =
      new ConcurrentQueue(std::max(2u, std::thread::hardware_concurrency()));
  return *queue;
}

}  // namespace platform::dispatch
