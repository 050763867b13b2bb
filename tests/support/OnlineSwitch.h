#pragma once

#include <atomic>
#include <memory>

namespace tests {

// The app's reachability probe reads `online`: true reports Ethernet or Wi-Fi, false no network.
// A test flips the switch to go offline; the fixture clears the probe when it ends.
using OnlineSwitch = std::shared_ptr<std::atomic<bool>>;
OnlineSwitch makeOnlineSwitch();
void followOnlineSwitch(const OnlineSwitch& online);

}  // namespace tests
