#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "devserver/DevServer.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/OnlineSwitch.h"
#include "tests/support/TempHome.h"

namespace platform::ui {
class UINavigationController;
class UIWindow;
}  // namespace platform::ui

namespace tests {

inline constexpr const char* kUnitPath = "Equipment/getEquipmentConfigurationByUnit";
inline constexpr const char* kRentReadyPath = "Equipment/ChangeRentReady";
inline constexpr const char* kCustomerPath = "Equipment/getEquipmentsByCustomer";

// A fresh app home, UI (virtual clock) and store; the demo server as the service URL; the demo
// user "jmorgan" signed in with the demo answer's configuration rows and role rights, on a
// reachable network; a navigation controller with a first screen in the key window.
class EquipmentTest : public ::testing::Test {
 public:
  EquipmentTest();
  ~EquipmentTest() override;

  // Creates the unit screen, starts its look-up and pushes it, as every caller does.
  std::shared_ptr<tallowmere::UnitConfigurationViewController> openUnit(
      const std::string& unitNo, const std::string& serialNo = "",
      tallowmere::SearchCriteriaOptions criterion = tallowmere::SearchCriteriaOptions::unitNo,
      const std::string& company = "100");
  // Until requests and the loader are done.
  void settle();
  // The message of the alert on top, when an alert is on top.
  static std::optional<std::string> topAlertMessage();
  // Offline mode by the user's switch, network gone.
  void goOffline();
  void setConfiguration(const std::string& key, const std::string& value);
  void removeConfiguration(const std::string& key);
  void grantRole(const std::string& code, bool authorize);

  std::vector<tallowmere::devserver::RecordedRequest> requestsTo(std::string_view path);
  static bool waitFor(const std::function<bool()>& done);
  static bool loaderShown();
  // The texts of the labels below the view, in tree order.
  static std::vector<std::string> texts(const std::shared_ptr<platform::ui::UIView>& view);
  // The screen's table's cell for a row, as the table asks its data source.
  template <class Cell>
  std::shared_ptr<Cell> cellAt(int row) {
    return std::dynamic_pointer_cast<Cell>(
        screen->output->cellForRowAt(*screen->tableView.get(), {0, row}));
  }
  // The shown pop-up of that class, if any.
  template <class Popup>
  static std::shared_ptr<Popup> popup(std::string_view className) {
    for (const auto& view : platform::ui::testing::findAllByClass(className)) {
      if (view->window()) return std::static_pointer_cast<Popup>(view);
    }
    return nullptr;
  }

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  DemoDevServer devServer;
  OnlineSwitch online = makeOnlineSwitch();
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  std::shared_ptr<platform::ui::UIViewController> first;
  std::shared_ptr<platform::ui::UINavigationController> navigation;
  std::shared_ptr<platform::ui::UIWindow> window;
  std::shared_ptr<tallowmere::UnitConfigurationViewController> screen;
};

}  // namespace tests
