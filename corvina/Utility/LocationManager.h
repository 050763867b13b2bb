#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/location/CLLocationManager.h"

namespace platform::ui {
class UIViewController;
}

namespace corvina {

// The keys of an address dictionary.
enum class AddressType { Street, City, State, ZipCode, Country };

// "street", "city", "state", "zipCode", "country".
std::string_view rawValue(AddressType type);
// The case of exactly that raw value (case-sensitive).
std::optional<AddressType> addressTypeFromRawValue(std::string_view raw);

// The framework's contact with the device's location services: permission, the latest location,
// whether a usable location is there, and its address parts.
class LocationManager : public platform::location::CLLocationManagerDelegate,
                        public std::enable_shared_from_this<LocationManager> {
 public:
  using Address = std::map<std::string, std::string>;

  // The one shared instance, made on first use.
  static std::shared_ptr<LocationManager> Shared();

  LocationManager();

  // Asks for permission (always, then when in use), starts updates and, when location services
  // are off or refused, shows the settings alert on `viewController`. Main queue.
  void requestLocation(
      platform::ui::UIViewController& viewController,
      double desiredAccuracy = platform::location::kCLLocationAccuracyHundredMeters);
  // Keeps the newest location.
  void didUpdateLocations(platform::location::CLLocationManager& manager,
                          const std::vector<platform::location::CLLocation>& locations) override;
  // The stored location, else latitude 0, longitude 0.
  platform::location::CLLocation getLocation() const;
  // The address parts of `currentLocation` (else the stored location) under the AddressType
  // raw values, on the geocoder's thread. Without any location nothing is looked up and
  // `completion` is never called.
  void getAddressFromLocation(std::optional<platform::location::CLLocation> currentLocation,
                              std::function<void(const Address&)> completion);
  // Whether services are on, the app is allowed and a location is stored; answered once, on a
  // global queue.
  void isLocationEnabled(std::function<void(bool)> completion);
  void enableLocationServices(platform::ui::UIViewController& viewController);
  void disableLocationServices();

  std::optional<platform::location::CLLocation> location() const;
  void setLocation(std::optional<platform::location::CLLocation> location);

 private:
  void dispAlert(platform::ui::UIViewController& viewController);

  const std::shared_ptr<platform::location::CLLocationManager> userLocation_;
  mutable std::mutex mutex_;  // the location is read on a global queue
  std::optional<platform::location::CLLocation> location_;
};

}  // namespace corvina
