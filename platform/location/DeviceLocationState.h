#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/location/CLLocation.h"

namespace platform::location {

enum class CLAuthorizationStatus {
  notDetermined = 0,
  restricted = 1,
  denied = 2,
  authorizedAlways = 3,
  authorizedWhenInUse = 4,
};

// The device's location services as the stand-in sees them, kept in "Location.json" at the app
// home's root so that a person or a test can set them:
//   {"servicesEnabled": true,
//    "authorization": "notDetermined" | "restricted" | "denied" | "authorizedAlways" |
//                     "authorizedWhenInUse",
//    "answerWhenAsked": the authorization the user gives when asked while not determined,
//    "location": {"latitude": 12.97, "longitude": 77.59, "horizontalAccuracy": 30},
//    "placemarks": [{"latitude": ..., "longitude": ..., "thoroughfare": "...", "locality": "...",
//                    "administrativeArea": "...", "country": "...", "postalCode": "..."}]}
// Without the file: services off, not determined, "denied" when asked, no location, no places.
struct DeviceLocationState {
  bool servicesEnabled = false;
  CLAuthorizationStatus authorization = CLAuthorizationStatus::notDetermined;
  CLAuthorizationStatus answerWhenAsked = CLAuthorizationStatus::denied;
  std::optional<CLLocation> location;
  std::vector<CLPlacemark> placemarks;

  static std::filesystem::path file();
  // The state in the file; a missing or unreadable file, or a missing member, reads as above.
  static DeviceLocationState load();
  // False when the file could not be written.
  bool save() const;

  bool isAuthorized() const {
    return authorization == CLAuthorizationStatus::authorizedAlways ||
           authorization == CLAuthorizationStatus::authorizedWhenInUse;
  }
};

}  // namespace platform::location
