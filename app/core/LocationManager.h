#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Guarded.h"
#include "platform/location/CLLocation.h"
#include "platform/location/CLLocationManager.h"

namespace tallowmere {

// The app's one holder of the device location: asks for permission, keeps the last location
// reported, and turns a location into address parts. The settings screen's location switch
// uses the two fields directly.
class LocationManager : public platform::location::CLLocationManagerDelegate,
                        public std::enable_shared_from_this<LocationManager> {
 public:
  // Address parts by key: "street", "city", "state", "country", "zipCode"; a part the place does
  // not have is absent.
  using Address = std::map<std::string, std::string>;

  static LocationManager& shared();

  const std::shared_ptr<platform::location::CLLocationManager> userLocation;
  // The last location reported; empty at start and after the user switches location off.
  Guarded<std::optional<platform::location::CLLocation>> location;

  // Asks for always and when-in-use authorisation, starts the updates, and sends the analytics
  // event "PermissionLocation" (every call, whatever the permission).
  void showLocationPermissionPopup(double accuracy);
  // Keeps the last of the locations; an empty list changes nothing.
  void didUpdateLocations(platform::location::CLLocationManager& manager,
                          const std::vector<platform::location::CLLocation>& locations) override;
  // Reverse-geocodes `given`, else the last location, and calls `completion` once with the first
  // place's parts (no parts when the geocoder found no place). Without any location, nothing
  // is looked up and `completion` is never called.
  void getAddress(const std::optional<platform::location::CLLocation>& given,
                  std::function<void(const Address&)> completion);

  LocationManager();
};

}  // namespace tallowmere
