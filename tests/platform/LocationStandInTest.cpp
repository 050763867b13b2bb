/*
 * Tests location classes that read the device's state from a JSON file at
 * `DeviceLocationState::file()`. The file holds whether services are on, the stored authorization,
 * the answer to give when asked, the current position and known placemarks. `writeState` replaces
 * that file before each scenario. The fixture's `VirtualMainQueue` holds main-queue work until a
 * test drains it, so delegate reports can be checked before and after. Reverse geocoding answers
 * on another thread, and `geocode` waits for it through a `Signal`.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/location/CLGeocoder.h"
#include "platform/location/CLLocationManager.h"
#include "platform/location/DeviceLocationState.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"

namespace {

using nlohmann::json;
using platform::location::CLAuthorizationStatus;
using platform::location::CLLocation;
using platform::location::CLLocationManager;
using platform::location::DeviceLocationState;

// Keeps each batch of locations the manager delivers, in order, so a test can count reports and
// read their contents.
class RecordingLocationDelegate : public platform::location::CLLocationManagerDelegate {
 public:
  void didUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations) override {
    reports.push_back(locations);
  }
  std::vector<std::vector<CLLocation>> reports;
};

// Sets only the coordinate; every other field keeps its default.
CLLocation at(double latitude, double longitude) {
  CLLocation location;
  location.coordinate = {latitude, longitude};
  return location;
}

class LocationStandInTest : public ::testing::Test {
 protected:
  static void writeState(const json& state) {
    // ASSERT in a static void helper returns only from the helper; an empty result from
    // writeFileAtomically means success.
    ASSERT_FALSE(platform::writeFileAtomically(DeviceLocationState::file(), state.dump()));
  }

  // Bengaluru's centre and a place 300 m from it; a town 20 km away.
  static json places() {
    return json::array({{{"latitude", 12.9716},
                         {"longitude", 77.5946},
                         {"thoroughfare", "MG Road"},
                         {"locality", "Bengaluru"},
                         {"administrativeArea", "Karnataka"},
                         {"country", "India"}},
                        {{"latitude", 13.1500},
                         {"longitude", 77.6000},
                         {"locality", "Yelahanka"},
                         {"country", "India"},
                         {"postalCode", "560064"}}});
  }

  // Blocks until the callback has run, then checks that it ran on a thread other than the
  // caller's.
  std::vector<platform::location::CLPlacemark> geocode(const CLLocation& location) {
    std::vector<platform::location::CLPlacemark> found;
    tests::Signal answered;
    std::thread::id thread;
    platform::location::CLGeocoder().reverseGeocodeLocation(
        location, [&](const auto& placemarks, const auto& error) {
          EXPECT_FALSE(error);
          found = placemarks;
          thread = std::this_thread::get_id();
          answered.raise();
        });
    // wait() must give true; a false result means no answer arrived.
    EXPECT_TRUE(answered.wait());
    EXPECT_NE(thread, std::this_thread::get_id());
    return found;
  }

  tests::TempHome home;
  tests::VirtualMainQueue mainQueue;
};

TEST_F(LocationStandInTest, WithoutItsFileServicesAreOffAndTheUserDenies) {
  // With no file, services read as off and nothing has been decided yet.
  EXPECT_FALSE(CLLocationManager::locationServicesEnabled());
  EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::notDetermined);
  CLLocationManager().requestWhenInUseAuthorization();
  // Asking with no stored answer gives denied.
  EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::denied);
  EXPECT_EQ(DeviceLocationState::load().authorization, CLAuthorizationStatus::denied)
      << "the answer is kept, as the device keeps it";
}

TEST_F(LocationStandInTest, TheUserIsAskedOnceAndWhenInUseNeverBecomesAlways) {
  struct Case {
    const char* answer;
    bool askAlwaysFirst;
    CLAuthorizationStatus result;
  };
  const std::vector<Case> cases = {
      {"authorizedAlways", true, CLAuthorizationStatus::authorizedAlways},
      {"authorizedAlways", false, CLAuthorizationStatus::authorizedWhenInUse},
      {"authorizedWhenInUse", true, CLAuthorizationStatus::authorizedWhenInUse},
      {"restricted", true, CLAuthorizationStatus::restricted},
  };
  for (const auto& c : cases) {
    // Replaces the whole file each round, dropping the previous case's saved authorization, so
    // each case starts undecided.
    writeState({{"servicesEnabled", true}, {"answerWhenAsked", c.answer}});
    CLLocationManager manager;
    if (c.askAlwaysFirst) manager.requestAlwaysAuthorization();
    manager.requestWhenInUseAuthorization();
    manager.requestAlwaysAuthorization();
    EXPECT_EQ(CLLocationManager::authorizationStatus(), c.result) << c.answer;
  }
}

TEST_F(LocationStandInTest, UpdatesReportTheDevicesLocationOnTheMainQueueWhileOn) {
  writeState(
      {{"servicesEnabled", true},
       {"authorization", "authorizedWhenInUse"},
       {"location", {{"latitude", 12.9716}, {"longitude", 77.5946}, {"horizontalAccuracy", 30}}}});
  auto manager = std::make_shared<CLLocationManager>();
  auto delegate = std::make_shared<RecordingLocationDelegate>();
  manager->setDelegate(delegate);

  manager->startUpdatingLocation();
  // Reports never come during startUpdatingLocation itself; they wait on the main queue.
  EXPECT_TRUE(delegate->reports.empty()) << "never inside the call";
  platform::dispatch::mainQueue().drain();
  ASSERT_EQ(delegate->reports.size(), 1u);
  ASSERT_EQ(delegate->reports[0].size(), 1u);
  // Parentheses keep the comma in the braced value from splitting the macro's arguments.
  EXPECT_EQ(delegate->reports[0][0].coordinate, (at(12.9716, 77.5946).coordinate));
  EXPECT_EQ(delegate->reports[0][0].horizontalAccuracy, 30);

  manager->startUpdatingLocation();
  // Stopping before the queue is drained drops the report already queued by the second start.
  manager->stopUpdatingLocation();
  platform::dispatch::mainQueue().drain();
  EXPECT_EQ(delegate->reports.size(), 1u) << "stopped before the report";
}

TEST_F(LocationStandInTest, NothingIsReportedWithoutPermissionServicesOrAPosition) {
  // One state each: services off, authorization denied, and no stored position.
  const std::vector<json> states = {
      {{"servicesEnabled", false},
       {"authorization", "authorizedAlways"},
       {"location", {{"latitude", 1}, {"longitude", 2}}}},
      {{"servicesEnabled", true},
       {"authorization", "denied"},
       {"location", {{"latitude", 1}, {"longitude", 2}}}},
      {{"servicesEnabled", true}, {"authorization", "authorizedAlways"}},
  };
  for (const auto& state : states) {
    writeState(state);
    auto manager = std::make_shared<CLLocationManager>();
    auto delegate = std::make_shared<RecordingLocationDelegate>();
    manager->setDelegate(delegate);
    manager->startUpdatingLocation();
    platform::dispatch::mainQueue().drain();
    EXPECT_TRUE(delegate->reports.empty()) << state;
    // The manager stays in updating mode even though nothing can be reported.
    EXPECT_TRUE(manager->isUpdatingLocation());
  }
}

TEST_F(LocationStandInTest, TheGeocoderAnswersWithTheNearestKnownPlaceOrAnEmptyOne) {
  writeState({{"placemarks", places()}});
  // The nearest known place wins; MG Road has no postal code, so none is given.
  const auto near = geocode(at(12.9740, 77.5960));  // about 300 m from MG Road
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0].thoroughfare, "MG Road");
  EXPECT_EQ(near[0].locality, "Bengaluru");
  EXPECT_FALSE(near[0].postalCode);

  // Near the second place, which has a postal code but no thoroughfare.
  const auto north = geocode(at(13.1490, 77.6010));
  ASSERT_EQ(north.size(), 1u);
  EXPECT_EQ(north[0].postalCode, "560064");
  EXPECT_FALSE(north[0].thoroughfare);

  // Far from every known place, the answer is one placemark with no fields, not an empty list.
  const auto nowhere = geocode(at(48.8566, 2.3522));
  ASSERT_EQ(nowhere.size(), 1u);
  EXPECT_FALSE(nowhere[0].locality);
  EXPECT_FALSE(nowhere[0].country);
}

TEST_F(LocationStandInTest, StateRoundTripsThroughItsFile) {
  DeviceLocationState state;
  state.servicesEnabled = true;
  state.authorization = CLAuthorizationStatus::authorizedAlways;
  state.answerWhenAsked = CLAuthorizationStatus::restricted;
  state.location = at(1.5, -2.25);
  platform::location::CLPlacemark place;
  place.location = at(1.5, -2.25);
  place.country = "Nowhere";
  state.placemarks.push_back(place);
  // save() returns true on success, unlike writeFileAtomically, whose empty result means success.
  ASSERT_TRUE(state.save());

  const auto loaded = DeviceLocationState::load();
  EXPECT_TRUE(loaded.servicesEnabled);
  EXPECT_EQ(loaded.authorization, CLAuthorizationStatus::authorizedAlways);
  EXPECT_EQ(loaded.answerWhenAsked, CLAuthorizationStatus::restricted);
  ASSERT_TRUE(loaded.location);
  EXPECT_EQ(loaded.location->coordinate, (at(1.5, -2.25).coordinate));
  ASSERT_EQ(loaded.placemarks.size(), 1u);
  EXPECT_EQ(loaded.placemarks[0].country, "Nowhere");
  // A field never set stays absent after the round trip rather than becoming an empty string.
  EXPECT_FALSE(loaded.placemarks[0].locality);
}

}  // namespace
