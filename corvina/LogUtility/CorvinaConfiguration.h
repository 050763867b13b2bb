#pragma once

#include <map>
#include <optional>
#include <string>

namespace corvina {

// What the speed-test screen and the diagnostics report know about the host. The host writes it
// on the main queue before it opens the speed test; the framework only reads it.
struct CorvinaConfiguration {
  static CorvinaConfiguration& sharedInstance();

  std::map<std::string, std::string> localizationDetails;
  std::map<std::string, std::string> addressDetails;
  std::optional<std::string> testNetworkUrl;
  std::optional<std::string> productName;
  std::optional<std::string> serverDateFormat;
  bool dismissViewController = false;
  bool isLocationPermissionEnabled = false;
};

// Storyboard identifier of the speed-test screen.
struct StringConstants {
  static constexpr const char* NETWORK_SPEED_VIEW_CONTROLLER = "NetworkSpeedViewController";
};

}  // namespace corvina
