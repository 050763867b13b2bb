#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/location/CLLocation.h"
#include "platform/location/DeviceLocationState.h"

namespace platform::location {

class CLLocationManager;

inline constexpr double kCLLocationAccuracyBest = -1;
inline constexpr double kCLLocationAccuracyHundredMeters = 100;

class CLLocationManagerDelegate {
 public:
  virtual ~CLLocationManagerDelegate() = default;
  // The newest location is the last one.
  virtual void didUpdateLocations(CLLocationManager& manager,
                                  const std::vector<CLLocation>& locations) = 0;
};

// The device's location services over DeviceLocationState. Authorization requests answer at
// once (the user's answer is the state's answerWhenAsked, kept in its file); while updating and
// allowed, the state's location is reported to the delegate on the main queue.
class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
 public:
  static bool locationServicesEnabled();
  static CLAuthorizationStatus authorizationStatus();

  std::shared_ptr<CLLocationManagerDelegate> delegate() const;
  void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate);
  double desiredAccuracy() const { return desiredAccuracy_; }
  void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }

  void requestAlwaysAuthorization();
  void requestWhenInUseAuthorization();
  // Reports the current location once, when services are on, the app is authorized and the
  // device knows where it is.
  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const { return updating_; }

 private:
  void requestAuthorization(CLAuthorizationStatus wanted);

  mutable std::mutex mutex_;
  std::weak_ptr<CLLocationManagerDelegate> delegate_;
  std::atomic<double> desiredAccuracy_ = kCLLocationAccuracyBest;
  std::atomic<bool> updating_ = false;
};

}  // namespace platform::location
