#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "app/cyclecount/CycleCountScannerViewController.h"
#include "devserver/DevServer.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/TempHome.h"

namespace platform::ui {
class UIAlertController;
class UINavigationController;
class UIWindow;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {
class ContainerViewController;
}

namespace tests {

inline constexpr const char* kLookUpPath = "Equipment/getMultipleDetailsForCycleCount";
inline constexpr const char* kOfficePath = "Equipment/GetEquipmentOffice";
inline constexpr const char* kSavePath = "Equipment/SaveMultipleCycleCountData";
inline constexpr const char* kUnitPath = "Equipment/getEquipmentConfigurationByUnit";
// Demo units: a serial of one unit, a serial two units share, and one no unit has.
inline constexpr const char* kOneMatchSerial = "OAK0WSMSFW8";
inline constexpr const char* kOneMatchUnit = "N10001";
inline constexpr const char* kSharedSerial = "RCH7ZKJBAGJ";
inline constexpr const char* kUnknownSerial = "NO-SUCH-SERIAL";

// A fresh app home, UI (virtual clock) and store; the demo server as the service URL; the demo
// user "jmorgan" signed in with the demo answer's rights, company 100 and service center SC101,
// on a reachable network, with a camera that is allowed; home in the key window as the app shows
// it: the container, whose dashboard navigation stack takes the cycle count screen.
class CycleCountTest : public ::testing::Test {
 public:
  CycleCountTest();
  ~CycleCountTest() override;

  // Home in a new key window, at the device's size.
  void mountHome();
  // Creates the cycle count screen and has the container show it, as the side menu does; waits
  // for the office answer.
  std::shared_ptr<tallowmere::CycleCountScannerViewController> openCycleCount();
  // Until server calls, banners and short delays are done.
  void settle(double seconds = 0.6);
  bool cameraRunning();
  // Shows the camera an image of a Code 128 code with this text.
  void showCode(const std::string& text);
  // Types into the serial field and taps Go.
  void typeSerial(const std::string& text);
  void switchToMultipleScan();
  // Taps the answer of the pop-up on screen ("YES", "NO", "Ok", "Cancel"...).
  static bool answerPopup(const std::string& title);
  void grantRole(const std::string& code, bool authorize);
  void goOffline();

  // How the service fails the next call to `path`: 503 with a JSON body, nobody listening, or a
  // connection dropped before any answer.
  enum class Outage { json503, noAnswer, dropped };
  void breakService(Outage outage, std::string_view path);
  // The demo server as the service again.
  void restoreService();
  // The service-unavailable alert, when it is the top screen.
  static std::shared_ptr<platform::ui::UIAlertController> outageAlert();
  // How often the service-unavailable alert was brought up so far.
  static long outageAlertsShown();

  std::vector<tallowmere::devserver::RecordedRequest> requestsTo(std::string_view path);
  // The cycle counts the server recorded, unit numbers in order.
  std::vector<std::string> countedUnits();
  static bool waitFor(const std::function<bool()>& done);
  static bool shows(const std::string& text);
  std::shared_ptr<platform::ui::UIViewController> top() const;
  std::vector<std::string> stackClasses() const;

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  DemoDevServer devServer;
  std::shared_ptr<std::atomic<bool>> online = std::make_shared<std::atomic<bool>>(true);
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  std::shared_ptr<tallowmere::ContainerViewController> container;
  std::shared_ptr<platform::ui::UIViewController> first;
  std::shared_ptr<platform::ui::UINavigationController> navigation;
  std::shared_ptr<platform::ui::UIWindow> window;
  std::shared_ptr<tallowmere::CycleCountScannerViewController> screen;
  std::optional<RawSocketServer> faultyService;
};

}  // namespace tests
