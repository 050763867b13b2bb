/*
 * Runs tasks in posting order on one dedicated thread, which takes them from a deque under a mutex
 * and sleeps on a condition variable between them. sync() is built on async(): a promise is
 * fulfilled by the posted task and waited on through its future.
 */
#include "platform/dispatch/SerialQueue.h"

#include <future>

namespace platform::dispatch {

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)) {
  worker_ = std::thread([this] { work(); });
}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void SerialQueue::async(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SerialQueue::sync(const Task& task) {
  if (isCurrent()) {
    task();
    return;
  }
  std::promise<void> done;
  async([&] {
    task();
    done.set_value();
  });
  // The posted lambda holds `task` and `done` by reference; they stay valid because this call
  // returns only after the task has set the value.
  done.get_future().wait();
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

void SerialQueue::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    // Workers keep running tasks after stopping_ is set, so the destructor's join comes only after
    // every pending task.
    if (tasks_.empty()) return;  // stopping, and nothing left to run
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    if (task) task();
    task = nullptr;  // captures die off the lock too
    lock.lock();
  }
}

}  // namespace platform::dispatch
