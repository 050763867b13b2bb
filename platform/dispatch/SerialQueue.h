#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform::dispatch {

// A labelled queue that runs its tasks one at a time, in the order posted, on its own thread.
// Destroying it runs the tasks still pending, then joins the thread.
class SerialQueue {
 public:
  using Task = std::function<void()>;

  explicit SerialQueue(std::string label);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& label() const { return label_; }

  // Runs `task` later on the queue's thread. Safe from any thread.
  void async(Task task);
  // Runs `task` on the queue's thread after everything posted before it, and waits for it.
  // Called from a task of this same queue it runs inline instead of deadlocking.
  void sync(const Task& task);
  // Whether the calling thread is this queue's thread.
  bool isCurrent() const;

 private:
  void work();

  const std::string label_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::dispatch
