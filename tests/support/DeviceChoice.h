#pragma once

#include <string_view>

namespace tests {

// For the life of the object the screen is a phone's or, for "pad", a pad's, and the app's
// screen-scaled sizes follow it; a phone again at the end. A fixture holds it as a member (the
// UI test environment of its bases sets a phone) and builds its screens after it.
class DeviceChoice {
 public:
  explicit DeviceChoice(std::string_view device);
  ~DeviceChoice();
  DeviceChoice(const DeviceChoice&) = delete;
  DeviceChoice& operator=(const DeviceChoice&) = delete;
};

}  // namespace tests
