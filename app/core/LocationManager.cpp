/*
 * One shared LocationManager owns a platform location manager and becomes its delegate when
 * permission is asked. It keeps the last reported location in a lock-guarded field. It also
 * reverse-geocodes a location into an address map through a table of placemark members.
 */
#include "app/core/LocationManager.h"

#include <array>
#include <utility>

#include "app/core/AnalyticsService.h"
#include "platform/location/CLGeocoder.h"

namespace tallowmere {

namespace {

using platform::location::CLPlacemark;
using PlacemarkPart = std::optional<std::string> CLPlacemark::*;

// Each pair maps an address key to the placemark member read for it. Only members with a value are
// copied, so a place without a postal code gives no "zipCode" entry.
constexpr std::array<std::pair<const char*, PlacemarkPart>, 5> kAddressParts = {{
    {"street", &CLPlacemark::thoroughfare},
    {"city", &CLPlacemark::locality},
    {"state", &CLPlacemark::administrativeArea},
    {"country", &CLPlacemark::country},
    {"zipCode", &CLPlacemark::postalCode},
}};

}  // namespace

LocationManager& LocationManager::shared() {
  // Shared so that the platform's manager can hold it as its delegate.
  static const std::shared_ptr<LocationManager> instance = std::make_shared<LocationManager>();
  return *instance;
}

LocationManager::LocationManager()
    : userLocation(std::make_shared<platform::location::CLLocationManager>()) {}

void LocationManager::showLocationPermissionPopup(double accuracy) {
  userLocation->setDelegate(shared_from_this());
  userLocation->setDesiredAccuracy(accuracy);
  userLocation->requestAlwaysAuthorization();
  userLocation->requestWhenInUseAuthorization();
  userLocation->startUpdatingLocation();
  analyticsService().logEvent("PermissionLocation", "LocationPermissionPopup");
}

void LocationManager::didUpdateLocations(
    platform::location::CLLocationManager&,
    const std::vector<platform::location::CLLocation>& locations) {
  if (!locations.empty()) location.set(locations.back());
}

void LocationManager::getAddress(const std::optional<platform::location::CLLocation>& given,
                                 std::function<void(const Address&)> completion) {
  // A given location takes precedence; otherwise the stored one is copied out once, under its
  // lock.
  const auto target = given ? given : location.get();
  if (!target) return;
  platform::location::CLGeocoder().reverseGeocodeLocation(
      *target, [completion = std::move(completion)](const std::vector<CLPlacemark>& placemarks,
                                                    const std::optional<platform::Error>&) {
        Address address;
        if (!placemarks.empty()) {
          for (const auto& [key, part] : kAddressParts) {
            if (const auto& value = placemarks.front().*part) address[key] = *value;
          }
        }
        completion(address);
      });
}

}  // namespace tallowmere
