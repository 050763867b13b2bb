#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

namespace platform::notifications {

// The stand-in's persistent state, "Notifications/state.json" under the app home: the
// authorisation status, the answer a permission request gets, and the device token. A person
// can read and edit it; tests get a fresh one with each temp home.
class NotificationState {
 public:
  static std::filesystem::path folder();

  // Reads the state, lets change edit it, and writes it back, all under one lock.
  static void update(const std::function<void(nlohmann::json&)>& change);
  static nlohmann::json read();
};

}  // namespace platform::notifications
