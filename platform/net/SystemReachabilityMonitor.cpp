/*
 * Watches for network route changes on a background thread and reports reachability on the main
 * queue. The constructor opens an eventfd whose only job is to wake that thread, and isUsable
 * needs both it and the route subscription open. startListening stops any earlier watcher before
 * it starts a new thread running watch. watch reports the current status once, then reports again
 * only when a change notice yields a different status. stopListening signals the eventfd and joins
 * the thread, so no new report is posted after it returns, though reports already posted may still
 * run.
 */
#include "platform/net/SystemReachabilityMonitor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/dispatch/MainQueue.h"

namespace platform::net {

std::unique_ptr<ReachabilityMonitor> ReachabilityMonitor::createSystemMonitor() {
  auto monitor = std::make_unique<SystemReachabilityMonitor>();
  // Null when either the eventfd or the route subscription failed to open.
  if (!monitor->isUsable()) return nullptr;
  return monitor;
}

SystemReachabilityMonitor::SystemReachabilityMonitor()
    : wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // The watcher posts to the main queue until it is stopped: make sure the queue outlives a
  // monitor held in a static.
  dispatch::mainQueue();
}

SystemReachabilityMonitor::~SystemReachabilityMonitor() {
  stopListening();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

ReachabilityStatus SystemReachabilityMonitor::currentStatus() const {
  const auto interfaces = defaultRouteInterfaces();
  return interfaces ? reachabilityOf(*interfaces) : ReachabilityStatus::unknown;
}

bool SystemReachabilityMonitor::startListening(Listener listener) {
  if (!isUsable() || !listener) return false;
  // Called before taking mutex_ because stopListening locks it too, and std::mutex is not
  // recursive.
  stopListening();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  thread_ = std::thread([this, listener = std::move(listener)] { watch(listener); });
  return true;
}

void SystemReachabilityMonitor::stopListening() {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) return;
  stopping_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
  // The write above wakes the thread's poll, and the join waits for watch to return.
  thread_.join();
  std::uint64_t count = 0;
  // Resets the eventfd counter to zero; otherwise the next watcher's poll would wake at once and
  // end.
  [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
}

void SystemReachabilityMonitor::report(const Listener& listener, ReachabilityStatus status) {
  dispatch::mainQueue().async([listener, status] { listener(status); });
}

void SystemReachabilityMonitor::watch(Listener listener) {
  ReachabilityStatus last = currentStatus();
  report(listener, last);
  // Index 0 is the route subscription and index 1 is the wake eventfd.
  pollfd waits[] = {{subscription_.fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  while (!stopping_) {
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // A wake-up ends the thread even when a route notice arrived in the same poll.
    if (waits[1].revents != 0) return;
    if (waits[0].revents == 0) continue;
    subscription_.drain();
    const ReachabilityStatus now = currentStatus();
    // Notices that leave the status unchanged, such as an address change on an idle link, post
    // nothing.
    if (now == last) continue;
    last = now;
    report(listener, now);
  }
}

}  // namespace platform::net
