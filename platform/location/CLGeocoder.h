#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/location/CLLocation.h"

namespace platform::location {

// Turns a location into places, from the places DeviceLocationState knows. It always answers,
// once, on a global queue: with the nearest known place within a kilometre, or else one empty
// placemark.
class CLGeocoder {
 public:
  using Completion = std::function<void(const std::vector<CLPlacemark>& placemarks,
                                        const std::optional<Error>& error)>;
  static constexpr double searchRadius = 1000;  // metres

  void reverseGeocodeLocation(const CLLocation& location, Completion completion);
};

}  // namespace platform::location
