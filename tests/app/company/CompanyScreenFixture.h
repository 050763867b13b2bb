#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/company/ChangeServiceCenterViewController.h"
#include "app/company/ChangeServiceCenterViewInteractor.h"
#include "app/core/AppManager.h"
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

// Stands in for the dashboard: opens the company screen through the segue "changeServiceCenter"
// with the company and service center it holds, and records the choices that come back.
class TestDashboard : public platform::ui::UIViewController,
                      public tallowmere::ServiceCenterChoiceDestination {
 public:
  struct Choice {
    std::string company, serviceCenter, serviceCenterDesc;
    bool operator==(const Choice&) const = default;
    friend void PrintTo(const Choice& choice, std::ostream* out) {
      *out << '{' << choice.company << ", " << choice.serviceCenter << ", "
           << choice.serviceCenterDesc << '}';
    }
  };

  std::string_view className() const override { return "Tests.TestDashboard"; }
  void prepare(platform::ui::UIStoryboardSegue& segue, platform::ui::UIResponder* sender) override;
  void applyServiceCenterChoice(const std::string& company, const std::string& serviceCenter,
                                const std::string& serviceCenterDesc) override;

  std::string company;
  std::string serviceCenter;
  std::vector<Choice> choices;
  // The stored service center when each choice arrived.
  std::vector<std::optional<std::string>> storedWhenChosen;
};

// A fresh app home, UI (virtual clock) and store; the demo development server as the service URL
// with the demo tenant; the demo user "jmorgan" signed in, on a reachable network.
class CompanyScreenTest : public ::testing::Test {
 public:
  using ServiceCenterInfo = tallowmere::ServiceCenterDetails::ServiceCenterInfo;

  CompanyScreenTest();
  ~CompanyScreenTest() override;

  // Signs a demo user in as the sign-in screen would leave the session.
  void signIn(const std::string& userName);
  // The dashboard in a navigation controller in the key window, and the company screen opened
  // over it with that company and service center; with `waitForLists`, once the lists loaded.
  void openScreen(const std::string& company, const std::string& serviceCenter,
                  bool waitForLists = true);
  // Until the lists have loaded (the first page online) and the loader is gone.
  void waitUntilIdle();
  void goOffline();

  // Pumps the main queue until `done` holds; false after 10 s.
  static bool waitFor(const std::function<bool()>& done);
  static bool loaderShown();

  tallowmere::ChangeServiceCenterViewInteractor& interactor() { return *screen->output; }
  tallowmere::ChangeServiceCenterViewModel& viewModel() { return *interactor().viewModel; }
  std::shared_ptr<platform::ui::UITableView> companyTable() {
    return screen->companiesTableView.get();
  }
  std::shared_ptr<platform::ui::UITableView> serviceCenterTable() {
    return screen->serviceCentersTableView.get();
  }
  // Taps a tab of the segmented control.
  void tapTab(int index);
  // The table asks ahead for this row of the service-center list.
  void prefetch(int row);
  // Taps a row and lets the main queue have its turn.
  void tapRow(const std::shared_ptr<platform::ui::UITableView>& table, int row);

  std::vector<tallowmere::devserver::RecordedRequest> requestsTo(std::string_view path);
  // The "PageNo" of every service-center request so far.
  std::vector<std::string> pagesAsked();
  // The codes of the rows, in order.
  static std::vector<std::string> codes(const std::vector<ServiceCenterInfo>& rows);
  std::vector<std::string> companyIds() const;

  // Store rows as nothing in the app writes them: (company, default company) and (company,
  // code, description, default code).
  static void storeCompany(const std::string& companyId, const std::string& defaultCompany);
  static void storeServiceCenter(const std::string& company, const std::string& code,
                                 const std::string& description, const std::string& defaultCode);

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  DemoDevServer devServer;
  OnlineSwitch online = makeOnlineSwitch();
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  std::shared_ptr<TestDashboard> dashboard;
  std::shared_ptr<platform::ui::UIWindow> window;
  std::shared_ptr<tallowmere::ChangeServiceCenterViewController> screen;
};

inline constexpr const char* kCompanyPath = "ComServCentr/GetCompanyByUser";
inline constexpr const char* kServiceCenterPath = "ComServCentr/GetSCByUser";

}  // namespace tests
