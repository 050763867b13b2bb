#pragma once

namespace tests {

// Puts the main queue on a fresh virtual clock for a test: no pending tasks, clock standing
// still until advance(). At the end drops what is left and goes back to the real clock.
class VirtualMainQueue {
 public:
  VirtualMainQueue();
  ~VirtualMainQueue();
  VirtualMainQueue(const VirtualMainQueue&) = delete;
  VirtualMainQueue& operator=(const VirtualMainQueue&) = delete;
};

}  // namespace tests
