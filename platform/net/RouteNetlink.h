#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// Names of the interfaces that carry a default route of the main table (IPv4 or IPv6), asked of
// the kernel over rtnetlink. Nothing when the kernel could not be asked.
std::optional<std::vector<std::string>> defaultRouteInterfaces();

// A netlink socket that wakes up when links, addresses or routes change.
class RouteChangeSubscription {
 public:
  RouteChangeSubscription();
  ~RouteChangeSubscription();
  RouteChangeSubscription(const RouteChangeSubscription&) = delete;
  RouteChangeSubscription& operator=(const RouteChangeSubscription&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Pollable for reading.
  int fd() const { return fd_; }
  // Reads and drops every pending change message; the caller re-reads the state it cares about.
  void drain();

 private:
  int fd_ = -1;
};

}  // namespace platform::net
