/*
 * Drives the shared location manager against a scripted device: each test writes a JSON
 * device-state file that supplies placemarks, a fixed location and the answer to the permission
 * prompt. It then checks the address parts `getAddress` returns, the stored location, the
 * requested accuracy and the analytics events. The manager is a process-wide singleton, so the
 * fixture clears it both before and after each test. Locations reported by the device reach
 * `locations.location` only once the main queue is drained. Addresses are awaited with a time
 * bound, because a request with no location to resolve never calls back.
 */
#include <chrono>
#include <nlohmann/json.hpp>

#include "app/core/LocationManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/location/DeviceLocationState.h"
#include "tests/app/core/AppStateFixture.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using nlohmann::json;
using platform::location::CLLocation;
using tallowmere::LocationManager;

// Only the coordinate is set and every other field keeps its default, so the tests compare
// coordinates rather than whole locations.
CLLocation at(double latitude, double longitude) {
  CLLocation location;
  location.coordinate = {latitude, longitude};
  return location;
}

class LocationManagerTest : public AppStateTest {
 protected:
  // Resetting on both construction and destruction keeps a location stored by one test from
  // answering a later test's `getAddress(std::nullopt)`.
  LocationManagerTest() { forget(); }
  ~LocationManagerTest() override { forget(); }

  // As the settings screen's switch leaves it when turned off.
  void forget() {
    locations.userLocation->stopUpdatingLocation();
    locations.location.set(std::nullopt);
  }

  // The atomic writer's result must be falsy for the test to go on; because this helper returns
  // void, a failed ASSERT leaves only the helper and the calling test still runs on.
  static void writeDevice(const json& state) {
    ASSERT_FALSE(platform::writeFileAtomically(platform::location::DeviceLocationState::file(),
                                               state.dump()));
  }

  // The address for `given`, when the completion comes within the bound.
  std::optional<LocationManager::Address> address(
      const std::optional<CLLocation>& given,
      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // Both objects are shared with the completion, so a completion that arrives after the wait has
    // timed out and this frame has returned still writes into live objects.
    auto answered = std::make_shared<Signal>();
    auto result = std::make_shared<LocationManager::Address>();
    locations.getAddress(given, [answered, result](const LocationManager::Address& parts) {
      *result = parts;
      answered->raise();
    });
    // A timeout gives nullopt, while an answer with no parts gives an empty `Address`, so a silent
    // manager and a place with no parts stay distinguishable.
    if (!answered->wait(limit)) return std::nullopt;
    return *result;
  }

  // A reference to the singleton, so state set here outlives the fixture; `forget()` is what
  // isolates the tests.
  LocationManager& locations = LocationManager::shared();
};

TEST_F(LocationManagerTest, WithoutAnyLocationTheCompletionNeverComes) {
  // The placemark file is written so that the missing answer cannot be put down to a lack of data:
  // with no location given and none stored, the completion is simply never called.
  writeDevice({{"placemarks", {{{"latitude", 0}, {"longitude", 0}, {"country", "Atlantic"}}}}});
  EXPECT_FALSE(address(std::nullopt, std::chrono::milliseconds(300)));
}

TEST_F(LocationManagerTest, AddressPartsArePresentOnlyWhenThePlaceHasThem) {
  // Placemark fields become `Address` keys: thoroughfare to street, locality to city,
  // administrativeArea to state, postalCode to zipCode, and country to country. A key appears only
  // when its field is present, and the place is found by its exact latitude and longitude.
  writeDevice({{"placemarks",
                {{{"latitude", 12.9716},
                  {"longitude", 77.5946},
                  {"thoroughfare", "MG Road"},
                  {"locality", "Bengaluru"},
                  {"administrativeArea", "Karnataka"},
                  {"country", "India"}},
                 {{"latitude", 40.7128},
                  {"longitude", -74.0060},
                  {"locality", "New York"},
                  {"postalCode", "10007"}}}}});
  EXPECT_EQ(address(at(12.9716, 77.5946)), (LocationManager::Address{{"street", "MG Road"},
                                                                     {"city", "Bengaluru"},
                                                                     {"state", "Karnataka"},
                                                                     {"country", "India"}}));
  EXPECT_EQ(address(at(40.7128, -74.0060)),
            (LocationManager::Address{{"city", "New York"}, {"zipCode", "10007"}}));
  EXPECT_EQ(address(at(-33.8688, 151.2093)), LocationManager::Address{})
      << "an unknown place still answers, with no parts";
}

TEST_F(LocationManagerTest, PermissionPopupStartsUpdatesAndCountsEveryCall) {
  writeDevice({{"servicesEnabled", true},
               {"answerWhenAsked", "authorizedAlways"},
               {"location", {{"latitude", 12.9716}, {"longitude", 77.5946}}},
               {"placemarks",
                {{{"latitude", 12.9716}, {"longitude", 77.5946}, {"locality", "Bengaluru"}}}}});

  // The hundred-metre accuracy constant is read back as a `desiredAccuracy` of 100, and asking for
  // permission also starts location updates.
  locations.showLocationPermissionPopup(platform::location::kCLLocationAccuracyHundredMeters);
  EXPECT_EQ(locations.userLocation->desiredAccuracy(), 100);
  EXPECT_TRUE(locations.userLocation->isUpdatingLocation());
  EXPECT_EQ(platform::location::CLLocationManager::authorizationStatus(),
            platform::location::CLAuthorizationStatus::authorizedAlways);
  // The device's location report is queued on the main queue; only draining it sets
  // `locations.location`.
  platform::dispatch::mainQueue().drain();
  ASSERT_TRUE(locations.location.get());
  EXPECT_EQ(locations.location.get()->coordinate, at(12.9716, 77.5946).coordinate);
  // Given no location, `getAddress` falls back to the last stored location and resolves it through
  // the placemarks.
  EXPECT_EQ(address(std::nullopt), (LocationManager::Address{{"city", "Bengaluru"}}))
      << "the last location reported";

  // After `forget()` a second popup starts updates again even though permission is already
  // granted, and each call logs its own PermissionLocation event with the popup's screen name.
  forget();
  locations.showLocationPermissionPopup(platform::location::kCLLocationAccuracyHundredMeters);
  EXPECT_TRUE(locations.userLocation->isUpdatingLocation());
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"PermissionLocation", "PermissionLocation"}));
  EXPECT_EQ(events.back().parameters["screen_name"], "LocationPermissionPopup");
}

TEST_F(LocationManagerTest, ReportsReplaceTheLocationAndAnEmptyOneChangesNothing) {
  auto& platformManager = *locations.userLocation;
  // Of the reported list only the last element is kept, so {1,1} then {2,2} leaves {2,2}.
  locations.didUpdateLocations(platformManager, {at(1, 1), at(2, 2)});
  EXPECT_EQ(locations.location.get()->coordinate, at(2, 2).coordinate);
  // An empty report leaves the previous location untouched instead of clearing it.
  locations.didUpdateLocations(platformManager, {});
  EXPECT_EQ(locations.location.get()->coordinate, at(2, 2).coordinate);
}

TEST_F(LocationManagerTest, PermissionRefusedLeavesNoLocationButStillSendsTheEvent) {
  // The device has a location, but a denied prompt means none is ever stored; the analytics event
  // is logged all the same.
  writeDevice({{"servicesEnabled", true},
               {"answerWhenAsked", "denied"},
               {"location", {{"latitude", 1}, {"longitude", 2}}}});
  locations.showLocationPermissionPopup(platform::location::kCLLocationAccuracyHundredMeters);
  platform::dispatch::mainQueue().drain();
  EXPECT_FALSE(locations.location.get());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"PermissionLocation"});
}

}  // namespace
}  // namespace tests
