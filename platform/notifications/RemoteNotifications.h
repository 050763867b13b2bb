#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::notifications {

// Stand-in for registering with the push service. The device token is made once per app home
// (32 random bytes, kept as hex under "deviceToken" in the notification state file) and handed
// to the application's token handler on the main queue after each registration.
class RemoteNotifications {
 public:
  using TokenHandler = std::function<void(const std::vector<std::uint8_t>& deviceToken)>;

  static RemoteNotifications& shared();

  // The application delegate's receiver of the token.
  void setTokenHandler(TokenHandler handler);
  void registerForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const;
  // How many registrations were asked for in this process (for tests).
  int registrationCount() const;

 private:
  RemoteNotifications() = default;

  mutable std::mutex mutex_;
  TokenHandler handler_;
  int registrations_ = 0;
};

}  // namespace platform::notifications
