#pragma once

#include <string>

namespace tallowmere {

// The app's front to the framework's user-journey log: adds who is signed in to each line.
class LogManager {
 public:
  const std::string systemLog = "SystemLog.txt";
  const std::string errorLog = "ErrorLog.txt";
  const std::string userJourney = "UserJourney.txt";

  static LogManager& shared();

  // One journey line with the stored user's employee code and user name ("" when absent). The
  // text goes to the framework unchanged.
  void logUserEvent(const std::string& text) const;
  // Now as "yyyy-MMM-dd HH:mm:ss ZZZ" in UTC, for the separator of error entries the app builds.
  static std::string utcTimestamp();

 private:
  LogManager() = default;
};

}  // namespace tallowmere
