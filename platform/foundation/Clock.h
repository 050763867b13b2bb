#pragma once

#include <chrono>
#include <optional>

namespace platform {

// The wall clock the app reads; tests pin it.
class Clock {
 public:
  static std::chrono::system_clock::time_point now();
  // A fixed instant that now() returns until reset with nullopt.
  static void setNowForTesting(std::optional<std::chrono::system_clock::time_point> now);
};

}  // namespace platform
