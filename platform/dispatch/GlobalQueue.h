#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::dispatch {

// A pool of worker threads that runs tasks concurrently, in no promised order.
class ConcurrentQueue {
 public:
  using Task = std::function<void()>;

  explicit ConcurrentQueue(unsigned threadCount);
  // Runs the tasks still pending, then joins the workers.
  ~ConcurrentQueue();
  ConcurrentQueue(const ConcurrentQueue&) = delete;
  ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

  // Runs `task` on one of the workers. Safe from any thread.
  void async(Task task);
  // Whether a task waits or runs. Safe from any thread.
  bool isBusy() const;
  unsigned threadCount() const { return static_cast<unsigned>(workers_.size()); }

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  unsigned running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The process-wide pool (one worker per core, at least two); lives until the process ends.
ConcurrentQueue& globalQueue();

}  // namespace platform::dispatch
