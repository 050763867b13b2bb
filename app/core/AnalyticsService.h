#pragma once

#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The app's usage analytics: screen views and events, each with the common parameters (who is
// signed in, in which company, against which environment) and the screen's name. Which kind is
// sent follows AppManager::googleAnalyticServices ("event", "screen", "both", any case); the
// client's collection switch follows AppManager::isAnalyticsEnabled. Holds no state; callable
// from any thread.
class AnalyticsService {
 public:
  using Parameters = platform::json::Value;  // an object

  static AnalyticsService& shared();

  Parameters commonParameters() const;
  void logEvent(const std::string& name, const std::string& screen) const;
  // "screen_view" when screen views are on, then always logEvent(screen + "View", screen).
  void logScreenView(const std::string& screen) const;

 private:
  AnalyticsService() = default;
  Parameters screenParameters(const std::string& screen) const;
};

// The app-wide reference to the one analytics service.
AnalyticsService& analyticsService();

}  // namespace tallowmere
