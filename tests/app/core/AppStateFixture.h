#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "platform/analytics/AnalyticsClient.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/TempHome.h"

namespace tests {

// A fresh app home and main queue (virtual clock), the app-wide manager back to a fresh
// process's values, empty service URL and tenant code, no telephony providers, no pending
// forms work, and every event handed to the analytics client recorded.
class AppStateTest : public ::testing::Test {
 protected:
  AppStateTest();
  ~AppStateTest() override;

  // Waits for the notification centre's completions and runs what they posted to the main
  // queue.
  void settle();
  // The names of the events handed to the analytics client so far.
  std::vector<std::string> eventNames() const;

  TempHome home;
  VirtualMainQueue mainQueue;
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  std::vector<platform::analytics::AnalyticsEvent> events;
};

// A signed-in user's record as the sign-in answer gives it.
tallowmere::LoginDetails sampleUser();

}  // namespace tests
