/*
 * Lets a test steer the app's reachability probe through a shared flag that starts out online.
 */
#include "tests/support/OnlineSwitch.h"

#include "app/core/InternetReachability.h"

namespace tests {

OnlineSwitch makeOnlineSwitch() { return std::make_shared<std::atomic<bool>>(true); }

void followOnlineSwitch(const OnlineSwitch& online) {
  tallowmere::InternetReachability::setProbeForTesting(
      [online]() -> std::optional<platform::net::ReachabilityStatus> {
        return *online ? platform::net::ReachabilityStatus::reachableEthernetOrWiFi
                       : platform::net::ReachabilityStatus::notReachable;
      });
}

}  // namespace tests
