/*
 * Measures the distance between two positions with the haversine formula, on a sphere of the
 * Earth's mean radius.
 */
#include "platform/location/CLLocation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::location {

double CLLocation::distanceFrom(const CLLocation& other) const {
  constexpr double earthRadius = 6'371'000;
  const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
  const double lat1 = radians(coordinate.latitude);
  const double lat2 = radians(other.coordinate.latitude);
  const double dLat = lat2 - lat1;
  const double dLon = radians(other.coordinate.longitude - coordinate.longitude);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Clamping to 1 keeps asin defined when rounding pushes h past 1 near antipodal points. One
  // degree of latitude gives about 111,195 m.
  return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace platform::location
