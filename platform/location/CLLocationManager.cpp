/*
 * Maps the location manager's calls onto DeviceLocationState, loading it from its file on every
 * call so edits show at once. Authorization requests save the answer back. Location updates post
 * the state's position to the delegate on the main queue.
 */
#include "platform/location/CLLocationManager.h"

#include "platform/dispatch/MainQueue.h"

namespace platform::location {

bool CLLocationManager::locationServicesEnabled() {
  return DeviceLocationState::load().servicesEnabled;
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() {
  return DeviceLocationState::load().authorization;
}

std::shared_ptr<CLLocationManagerDelegate> CLLocationManager::delegate() const {
  std::lock_guard lock(mutex_);
  return delegate_.lock();
}

void CLLocationManager::setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

void CLLocationManager::requestAlwaysAuthorization() {
  requestAuthorization(CLAuthorizationStatus::authorizedAlways);
}

void CLLocationManager::requestWhenInUseAuthorization() {
  requestAuthorization(CLAuthorizationStatus::authorizedWhenInUse);
}

// Only the first request made while not determined changes the saved state. When always is asked
// for, a when-in-use answer is kept as given.
void CLLocationManager::requestAuthorization(CLAuthorizationStatus wanted) {
  auto state = DeviceLocationState::load();
  // The user is asked once; later requests change nothing.
  if (state.authorization != CLAuthorizationStatus::notDetermined) return;
  state.authorization = state.answerWhenAsked;
  // Asked for when-in-use, the user can't grant always.
  if (wanted == CLAuthorizationStatus::authorizedWhenInUse &&
      state.authorization == CLAuthorizationStatus::authorizedAlways) {
    state.authorization = CLAuthorizationStatus::authorizedWhenInUse;
  }
  state.save();
}

// The flag is set before the checks, so isUpdatingLocation is true even when nothing is reported.
// The weak pointer and the second flag check drop the report if the manager is gone or stopped
// before the block runs.
void CLLocationManager::startUpdatingLocation() {
  updating_ = true;
  const auto state = DeviceLocationState::load();
  if (!state.servicesEnabled || !state.isAuthorized() || !state.location) return;
  std::weak_ptr<CLLocationManager> weakSelf = weak_from_this();
  dispatch::mainQueue().async([weakSelf, location = *state.location] {
    const auto self = weakSelf.lock();
    if (!self || !self->updating_) return;
    if (const auto target = self->delegate()) target->didUpdateLocations(*self, {location});
  });
}

void CLLocationManager::stopUpdatingLocation() { updating_ = false; }

}  // namespace platform::location
