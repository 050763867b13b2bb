#include "platform/net/TelephonyNetworkInfo.h"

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
  return std::nullopt;
}

void TelephonyNetworkInfo::setProviderForTesting(Provider provider) {
  std::lock_guard lock(mutex_);
  provider_ = std::move(provider);
}

}  // namespace platform::net
