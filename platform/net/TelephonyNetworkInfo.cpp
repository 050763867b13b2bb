/*
 * Answers which cellular services exist, with their radio technology and carrier. The answer comes
 * from a provider that a test installs or, when none is set, from the network interfaces under a
 * sysfs folder. Each query copies its provider while holding the mutex and calls it after
 * releasing the mutex. The machine answer has one entry under a fixed identifier while
 * hasCellularLinkUp reports a link, and nothing otherwise.
 */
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
  // An empty std::function tests false, so clearing the provider falls back to the machine answer.
  if (provider) return provider();
  return machineRadios(sysClassNet());
}

std::optional<TelephonyNetworkInfo::CarrierMap>
TelephonyNetworkInfo::serviceSubscriberCellularProviders() const {
  CarrierProvider provider;
  {
    std::lock_guard lock(mutex_);
    provider = carrierProvider_;
  }
  if (provider) return provider();
  return machineCarriers(sysClassNet());
}

std::optional<TelephonyNetworkInfo::RadioMap> TelephonyNetworkInfo::machineRadios(
    const std::filesystem::path& sysClassNet) {
  if (!hasCellularLinkUp(sysClassNet)) return std::nullopt;
  // A single service keyed by the fixed identifier, whose technology is always "unknown".
  return RadioMap{{kFirstServiceIdentifier, unknownRadioAccessTechnology}};
}

std::optional<TelephonyNetworkInfo::CarrierMap> TelephonyNetworkInfo::machineCarriers(
    const std::filesystem::path& sysClassNet) {
  if (!hasCellularLinkUp(sysClassNet)) return std::nullopt;
  // The carrier's name is left empty.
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

void TelephonyNetworkInfo::setSysClassNetForTesting(std::filesystem::path sysClassNet) {
  std::lock_guard lock(mutex_);
  sysClassNet_ = std::move(sysClassNet);
}

std::filesystem::path TelephonyNetworkInfo::sysClassNet() const {
  std::lock_guard lock(mutex_);
  // An empty override means the real /sys/class/net.
  return sysClassNet_.empty() ? std::filesystem::path("/sys/class/net") : sysClassNet_;
}

}  // namespace platform::net
