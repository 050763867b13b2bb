#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/OnlineSwitch.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"

namespace platform::ui {
class UINavigationController;
}

namespace tests {

// The texts of the journey lines written so far, in order.
std::vector<std::string> journeyTexts();

// A fresh app home, UI and main queue (virtual clock), app-wide manager and store; the demo
// server on loopback; a network that is there until a test says otherwise; every analytics
// event recorded. Nothing is configured: tests store the settings they need.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // The settings a user enters: the demo server's URL and tenant code, stored as the settings
  // screen stores them, and taken as the app-wide values.
  void configureService();
  // The saved session of a demo user, with the credentials in the keychain when `password`.
  void storeSignedInUser(std::int64_t userId, const std::string& userName,
                         const std::optional<std::string>& password);
  void setOnline(bool isOnline) { *online = isOnline; }

  // A splash screen at the root of a navigation controller in the app's key window.
  std::shared_ptr<platform::ui::UINavigationController> showSplash();
  // Pumps the main queue until `predicate` holds (bounded by real time).
  bool waitFor(const std::function<bool()>& predicate);
  // Where start-up ended; the sign-in screen counts once it has fetched its environment.
  bool showsSignIn();
  bool showsHome();
  bool isSignedOut();

  // Names of the analytics events handed to the client so far (from any thread).
  std::vector<std::string> eventNames() const;
  std::size_t versionChecks();
  static void settleRequestThreads();

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  DemoDevServer demo;
  OnlineSwitch online = makeOnlineSwitch();
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  std::shared_ptr<platform::ui::UIWindow> window;

 private:
  mutable std::mutex eventsMutex_;
  std::vector<std::string> eventNames_;
};

}  // namespace tests
