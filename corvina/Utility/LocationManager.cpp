/*
 * Wraps the platform location manager for the framework. One shared instance asks for permission
 * and receives location updates as the delegate. It keeps only the newest location, under a mutex,
 * because the global-queue check in isLocationEnabled and the geocoding lookup read it while
 * updates may arrive. Addresses come from reverse geocoding the first placemark into a map keyed
 * by the AddressType raw values. A settings alert is shown when services are off or refused. The
 * delegate is set only in requestLocation, so no update is stored before that call.
 */
#include "corvina/Utility/LocationManager.h"

#include <array>
#include <utility>

#include "platform/dispatch/GlobalQueue.h"
#include "platform/location/CLGeocoder.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"

namespace corvina {
namespace {

namespace location = platform::location;
namespace ui = platform::ui;
using location::CLAuthorizationStatus;

// Both conversion functions search this one table, so they stay inverse of each other.
constexpr std::array<std::pair<AddressType, std::string_view>, 5> kRawValues{{
    {AddressType::Street, "street"},
    {AddressType::City, "city"},
    {AddressType::State, "state"},
    {AddressType::ZipCode, "zipCode"},
    {AddressType::Country, "country"},
}};

}  // namespace

// A linear search over the five entries; a value missing from the table gives an empty view.
std::string_view rawValue(AddressType type) {
  for (const auto& [value, raw] : kRawValues) {
    if (value == type) return raw;
  }
  return {};
}

// Only an exact, case-sensitive match counts: "zipCode" gives ZipCode, while "zipcode" or an empty
// text gives nothing.
std::optional<AddressType> addressTypeFromRawValue(std::string_view raw) {
  for (const auto& [value, text] : kRawValues) {
    if (text == raw) return value;
  }
  return std::nullopt;
}

// The local static is made once, on the first call. It lives in a shared_ptr, which
// shared_from_this in isLocationEnabled requires.
std::shared_ptr<LocationManager> LocationManager::Shared() {
  static const auto shared = std::make_shared<LocationManager>();
  return shared;
}

// The platform manager gets no delegate here, since weak_from_this is still empty inside the
// constructor; requestLocation hands it over.
LocationManager::LocationManager()
    : userLocation_(std::make_shared<location::CLLocationManager>()) {}

void LocationManager::requestLocation(ui::UIViewController& viewController,
                                      double desiredAccuracy) {
  userLocation_->setDelegate(weak_from_this());
  userLocation_->setDesiredAccuracy(desiredAccuracy);
  // Both permissions are requested, always first. Updates are started before any check, so they
  // are started even when the alert follows.
  userLocation_->requestAlwaysAuthorization();
  userLocation_->requestWhenInUseAuthorization();
  userLocation_->startUpdatingLocation();
  // With services off, the alert is shown whatever the authorization status is.
  if (!location::CLLocationManager::locationServicesEnabled()) {
    dispAlert(viewController);
    return;
  }
  // Not determined gets no alert, as the request above may still be answered; only restricted and
  // denied fall through to the alert.
  switch (location::CLLocationManager::authorizationStatus()) {
    case CLAuthorizationStatus::notDetermined:
    case CLAuthorizationStatus::authorizedAlways:
    case CLAuthorizationStatus::authorizedWhenInUse:
      return;
    case CLAuthorizationStatus::restricted:
    case CLAuthorizationStatus::denied:
      break;
  }
  dispAlert(viewController);
}

void LocationManager::didUpdateLocations(location::CLLocationManager&,
                                         const std::vector<location::CLLocation>& locations) {
  // An empty update keeps the stored location; otherwise only the last entry of the batch is kept.
  if (!locations.empty()) setLocation(locations.back());
}

location::CLLocation LocationManager::getLocation() const {
  // Callers can't tell an absent location from one at latitude 0, longitude 0.
  return location().value_or(location::CLLocation{});
}

void LocationManager::getAddressFromLocation(std::optional<location::CLLocation> currentLocation,
                                             std::function<void(const Address&)> completion) {
  // The stored location is read once, under the mutex, when the call is made.
  const auto place = currentLocation ? currentLocation : location();
  if (!place) return;
  location::CLGeocoder geocoder;
  geocoder.reverseGeocodeLocation(*place, [completion = std::move(completion)](
                                              const std::vector<location::CLPlacemark>& placemarks,
                                              const std::optional<platform::Error>&) {
    // The geocoder's error argument is ignored, and placemarks after the first are unused. With no
    // placemarks, completion still gets an empty map.
    Address address;
    if (!placemarks.empty()) {
      const auto& first = placemarks.front();
      // Only parts that are set enter the map; e.g. a placemark with just a locality and a country
      // gives the keys "city" and "country" and no "street".
      const std::pair<AddressType, const std::optional<std::string>*> parts[] = {
          {AddressType::Street, &first.thoroughfare},      {AddressType::City, &first.locality},
          {AddressType::State, &first.administrativeArea}, {AddressType::Country, &first.country},
          {AddressType::ZipCode, &first.postalCode},
      };
      for (const auto& [type, part] : parts) {
        if (*part) address[std::string(rawValue(type))] = **part;
      }
    }
    if (completion) completion(address);
  });
}

void LocationManager::isLocationEnabled(std::function<void(bool)> completion) {
  // self is held strongly until the answer is given. completion runs on the global queue, so any
  // UI work in it has to move back to the main queue.
  platform::dispatch::globalQueue().async(
      [self = shared_from_this(), completion = std::move(completion)] {
        bool usable = false;
        if (location::CLLocationManager::locationServicesEnabled()) {
          const auto status = location::CLLocationManager::authorizationStatus();
          // Permission alone is not enough: until an update has stored a location, e.g. right
          // after access is granted, the answer is false.
          usable = (status == CLAuthorizationStatus::authorizedAlways ||
                    status == CLAuthorizationStatus::authorizedWhenInUse) &&
                   self->location().has_value();
        }
        if (completion) completion(usable);
      });
}

void LocationManager::enableLocationServices(ui::UIViewController& viewController) {
  requestLocation(viewController);
  // Updates are started again after requestLocation has already started them, even when the alert
  // was shown.
  userLocation_->startUpdatingLocation();
}

void LocationManager::disableLocationServices() {
  userLocation_->stopUpdatingLocation();
  // With the location cleared, isLocationEnabled answers false and getLocation gives latitude 0,
  // longitude 0 until the next update.
  setLocation(std::nullopt);
}

std::optional<location::CLLocation> LocationManager::location() const {
  // A copy is returned, so the caller keeps no lock.
  std::lock_guard lock(mutex_);
  return location_;
}

void LocationManager::setLocation(std::optional<location::CLLocation> location) {
  std::lock_guard lock(mutex_);
  location_ = std::move(location);
}

// "Open Settings" opens the settings page only when the application reports that it can; "Cancel"
// just dismisses. The alert is presented animated on the given controller.
void LocationManager::dispAlert(ui::UIViewController& viewController) {
  auto alert = std::make_shared<ui::UIAlertController>(
      "Location services is not enabled",
      "For using location services, you need to enable it in Settings",
      ui::UIAlertController::Style::alert);
  alert->addAction(std::make_shared<ui::UIAlertAction>(
      "Open Settings", ui::UIAlertAction::Style::defaultStyle, [](ui::UIAlertAction&) {
        auto& application = ui::UIApplication::shared();
        if (application.canOpenURL(ui::UIApplication::openSettingsURLString))
          application.open(ui::UIApplication::openSettingsURLString);
      }));
  alert->addAction(std::make_shared<ui::UIAlertAction>("Cancel", ui::UIAlertAction::Style::cancel));
  viewController.present(alert, true);
}

}  // namespace corvina
