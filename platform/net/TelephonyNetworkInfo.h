#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

// Radio access technology texts, as the telephony information reports them per service.
inline constexpr const char* CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* CTRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* CTRadioAccessTechnologyHSUPA = "CTRadioAccessTechnologyHSUPA";
inline constexpr const char* CTRadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORev0 =
    "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORevA =
    "CTRadioAccessTechnologyCDMAEVDORevA";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORevB =
    "CTRadioAccessTechnologyCDMAEVDORevB";
inline constexpr const char* CTRadioAccessTechnologyeHRPD = "CTRadioAccessTechnologyeHRPD";
inline constexpr const char* CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";
inline constexpr const char* CTRadioAccessTechnologyNRNSA = "CTRadioAccessTechnologyNRNSA";
inline constexpr const char* CTRadioAccessTechnologyNR = "CTRadioAccessTechnologyNR";

// What a provider reports when the radio technology can't be known.
inline constexpr const char* unknownRadioAccessTechnology = "unknown";

// A cellular service's provider; a Linux machine knows no provider names.
struct CTCarrier {
  std::optional<std::string> carrierName;
};

// The device's cellular services, the radio technology each uses now and their providers. A Linux
// machine has no radio information: while a cellular link is up it reports one provider whose
// technology is unknown, otherwise no providers. Tests put in what a phone would say.
class TelephonyNetworkInfo {
 public:
  // Service identifier and technology, in the platform's order (the first entry is the first).
  using RadioMap = std::vector<std::pair<std::string, std::string>>;
  using Provider = std::function<std::optional<RadioMap>()>;
  using CarrierMap = std::vector<std::pair<std::string, CTCarrier>>;
  using CarrierProvider = std::function<std::optional<CarrierMap>()>;

  static TelephonyNetworkInfo& shared();

  // Nothing when no service is known.
  std::optional<RadioMap> serviceCurrentRadioAccessTechnology() const;

  // Each service's provider; nothing when no service is known.
  std::optional<CarrierMap> serviceSubscriberCellularProviders() const;

  // An empty provider restores the machine's own answer.
  void setProviderForTesting(Provider provider);
  void setCarrierProviderForTesting(CarrierProvider provider);
  // The folder the machine's own answer is judged from; an empty path restores /sys/class/net.
  void setSysClassNetForTesting(std::filesystem::path sysClassNet);

  // The machine's own answer, judged from a sysfs class folder laid out as /sys/class/net.
  static std::optional<RadioMap> machineRadios(
      const std::filesystem::path& sysClassNet = "/sys/class/net");
  // One provider without a name while a cellular link is up, else nothing.
  static std::optional<CarrierMap> machineCarriers(
      const std::filesystem::path& sysClassNet = "/sys/class/net");

 private:
  TelephonyNetworkInfo() = default;

  std::filesystem::path sysClassNet() const;

  mutable std::mutex mutex_;
  Provider provider_;
  CarrierProvider carrierProvider_;
  std::filesystem::path sysClassNet_;
};

}  // namespace platform::net
