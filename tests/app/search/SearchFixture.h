#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "app/search/SearchViewInteractor.h"
#include "devserver/DevServer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/OnlineSwitch.h"
#include "tests/support/TempHome.h"

namespace platform::ui {
class UIWindow;
}

namespace tests {

// Records what the search interactor asks of its screen.
class RecordingSearchOutput : public tallowmere::SearchViewInteractorOutput {
 public:
  void showLoader() override { ++loaderShown; }
  void hideLoader() override { ++loaderHidden; }
  void showBarcodeNoMatch(const std::string& barcode) override {
    calls.push_back("barcodeNoMatch:" + barcode);
  }
  void showSerialNumberNoMatch(const std::string& serialNumber) override {
    calls.push_back("serialNoMatch:" + serialNumber);
  }
  void showFailurePopup(const std::string& title, const std::string& message) override {
    calls.push_back("failure:" + title + "/" + message);
  }
  void showUnitConfiguration(const std::string& companyId, const std::string& unitNo,
                             const std::string& serialNo) override {
    calls.push_back("unit:" + companyId + "/" + unitNo + "/" + serialNo);
  }
  void showEquipmentsByCustomer(const std::string& companyId,
                                const std::string& customerNo) override {
    calls.push_back("customer:" + companyId + "/" + customerNo);
  }

  int loaderShown = 0;
  int loaderHidden = 0;
  std::vector<std::string> calls;
};

// A fresh home, store and UI (virtual clock); the demo server as the service with the demo
// tenant; the demo user "jmorgan" signed in on a reachable network. The interactor sits on a
// plain screen with a search bar, a result table and a no-match panel, wired as the search
// screen wires it, with a recording presenter.
class SearchInteractorTest : public ::testing::Test {
 public:
  static platform::store::ManagedObjectContext& context();

 protected:
  using EquipmentInfo = tallowmere::SearchViewInteractor::EquipmentInfo;

  SearchInteractorTest();
  ~SearchInteractorTest() override;

  // A new interactor for the criterion, shown in the key window.
  void open(std::optional<tallowmere::SearchCriteriaOptions> criterion);
  void type(std::string_view text);
  // Until the predicate holds, pumping the main queue (real time, 10 s at most).
  static bool waitFor(const std::function<bool()>& done);
  // Until every look-up sent has been answered and handled.
  void settle();
  void goOffline();
  void tapRow(int row);

  std::vector<std::string> shownUnits() const;
  std::vector<std::string> shownCustomers() const;
  std::vector<tallowmere::devserver::RecordedRequest> requestsTo(std::string_view path);
  std::string noDataText() const;
  // Whether the table shows the spinner behind its rows.
  bool showsSpinner() const;

  // Store rows as search and the offline download leave them.
  static void storeUnit(const std::string& unitNo, const std::string& serialNo, bool keptOffline,
                        const std::string& physicalStatus = "In Yard");
  static void storeCustomer(const std::string& customerId, const std::string& name,
                            bool keptOffline);

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  DemoDevServer demo;
  OnlineSwitch online = makeOnlineSwitch();
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  std::shared_ptr<tallowmere::SearchViewInteractor> interactor;
  std::shared_ptr<RecordingSearchOutput> output;
  std::shared_ptr<platform::ui::UIViewController> screen;
  std::shared_ptr<platform::ui::UIWindow> window;
};

inline constexpr const char* kUnitPath = "Equipment/FindUnitNumbers";
inline constexpr const char* kSerialPath = "Equipment/findSerialNumbers";
inline constexpr const char* kCustomerPath = "Equipment/findCustomerNumbers";
inline constexpr const char* kBarcodePath = "Equipment/findUnitByBarcode";

}  // namespace tests
