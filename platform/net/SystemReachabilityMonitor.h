#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/RouteNetlink.h"

namespace platform::net {

// The monitor over rtnetlink: a thread waits for link, address and route changes, reads the
// default routes again and reports the status on the main queue when it differs from the last.
class SystemReachabilityMonitor final : public ReachabilityMonitor {
 public:
  SystemReachabilityMonitor();
  ~SystemReachabilityMonitor() override;

  bool isUsable() const { return subscription_.isOpen() && wakeFd_ >= 0; }

  bool startListening(Listener listener) override;
  void stopListening() override;
  ReachabilityStatus currentStatus() const override;

 private:
  void watch(Listener listener);
  void report(const Listener& listener, ReachabilityStatus status);

  RouteChangeSubscription subscription_;
  int wakeFd_ = -1;  // eventfd that ends the thread
  std::mutex mutex_;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace platform::net
