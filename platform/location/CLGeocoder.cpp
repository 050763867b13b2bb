/*
 * Finds, on a global queue, the stored placemark nearest a location and hands it to the completion
 * as a one-element list with no error.
 */
#include "platform/location/CLGeocoder.h"

#include "platform/dispatch/GlobalQueue.h"
#include "platform/location/DeviceLocationState.h"

namespace platform::location {

void CLGeocoder::reverseGeocodeLocation(const CLLocation& location, Completion completion) {
  dispatch::globalQueue().async([location, completion = std::move(completion)] {
    const auto places = DeviceLocationState::load().placemarks;
    const CLPlacemark* nearest = nullptr;
    double nearestDistance = searchRadius;
    for (const auto& place : places) {
      if (!place.location) continue;
      const double distance = place.location->distanceFrom(location);
      // Because the search starts at searchRadius, a place exactly 1000 m away still counts; on
      // equal distances the later place wins.
      if (distance <= nearestDistance) {
        nearest = &place;
        nearestDistance = distance;
      }
    }
    completion({nearest ? *nearest : CLPlacemark{}}, std::nullopt);
  });
}

}  // namespace platform::location
