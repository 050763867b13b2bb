/*
 * Gives each test a cleared main queue on a freshly started virtual clock, then clears it again
 * before restoring the real clock.
 */
#include "tests/support/MainQueuePump.h"

#include "platform/dispatch/MainQueue.h"

namespace tests {

VirtualMainQueue::VirtualMainQueue() {
  auto& queue = platform::dispatch::mainQueue();
  queue.resetForTesting();
  queue.useVirtualClock(false);  // restart the virtual clock from now
  queue.useVirtualClock(true);
}

VirtualMainQueue::~VirtualMainQueue() {
  auto& queue = platform::dispatch::mainQueue();
  queue.resetForTesting();
  queue.useVirtualClock(false);
}

}  // namespace tests
