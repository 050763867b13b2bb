#include "platform/net/TelephonyNetworkInfo.h"

#include "platform/net/ReachabilityMonitor.h"

namespace platform::net {

TelephonyNetworkInfo& TelephonyNetworkInfo::shared() {
  static TelephonyNetworkInfo info;
  return info;
}

std::optional<TelephonyNetworkInfo::RadioMap>
TelephonyNetworkInfo::serviceCurrentRadioAccessTechnology() const {
  Provider provider;
  {
    std::lock_guard lock(mutex_);
    provider = provider_;
  }
  if (provider) return provider();
  return machineRadios();
}

std::optional<TelephonyNetworkInfo::RadioMap> TelephonyNetworkInfo::machineRadios(
    const std::filesystem::path& sysClassNet) {
  if (!hasCellularLinkUp(sysClassNet)) return std::nullopt;
  // The identifier a phone gives its first service.
  return RadioMap{{"0000000100", unknownRadioAccessTechnology}};
}

void TelephonyNetworkInfo::setProviderForTesting(Provider provider) {
  std::lock_guard lock(mutex_);
  provider_ = std::move(provider);
}

}  // namespace platform::net
