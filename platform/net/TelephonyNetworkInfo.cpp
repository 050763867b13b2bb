#include "platform/net/TelephonyNetworkInfo.h"

#include "platform/net/ReachabilityMonitor.h"

namespace platform::net {
namespace {

// The identifier a phone gives its first service.
constexpr const char* kFirstServiceIdentifier = "0000000100";

}  // namespace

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

std::optional<TelephonyNetworkInfo::CarrierMap>
TelephonyNetworkInfo::serviceSubscriberCellularProviders() const {
  CarrierProvider provider;
  {
    std::lock_guard lock(mutex_);
    provider = carrierProvider_;
  }
  if (provider) return provider();
  return machineCarriers();
}

std::optional<TelephonyNetworkInfo::RadioMap> TelephonyNetworkInfo::machineRadios(
    const std::filesystem::path& sysClassNet) {
  if (!hasCellularLinkUp(sysClassNet)) return std::nullopt;
  return RadioMap{{kFirstServiceIdentifier, unknownRadioAccessTechnology}};
}

std::optional<TelephonyNetworkInfo::CarrierMap> TelephonyNetworkInfo::machineCarriers(
    const std::filesystem::path& sysClassNet) {
  if (!hasCellularLinkUp(sysClassNet)) return std::nullopt;
  return CarrierMap{{kFirstServiceIdentifier, CTCarrier{}}};
}

void TelephonyNetworkInfo::setProviderForTesting(Provider provider) {
  std::lock_guard lock(mutex_);
  provider_ = std::move(provider);
}

void TelephonyNetworkInfo::setCarrierProviderForTesting(CarrierProvider provider) {
  std::lock_guard lock(mutex_);
  carrierProvider_ = std::move(provider);
}

}  // namespace platform::net
