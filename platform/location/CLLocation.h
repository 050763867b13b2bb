#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform::location {

struct CLLocationCoordinate2D {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const CLLocationCoordinate2D&) const = default;
};

// One reported position.
struct CLLocation {
  CLLocationCoordinate2D coordinate;
  double horizontalAccuracy = 0;  // metres
  std::chrono::system_clock::time_point timestamp;

  // Great-circle distance in metres.
  double distanceFrom(const CLLocation& other) const;
};

// The address parts of a place; a part the geocoder does not know is absent.
struct CLPlacemark {
  std::optional<CLLocation> location;
  std::optional<std::string> thoroughfare;
  std::optional<std::string> locality;
  std::optional<std::string> administrativeArea;
  std::optional<std::string> country;
  std::optional<std::string> postalCode;
};

}  // namespace platform::location
