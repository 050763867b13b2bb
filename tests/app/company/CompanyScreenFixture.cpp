/*
 * Builds the company-screen tests. The constructor resets the store and the manager, points the
 * app at the dev server, signs a user in, and registers a dashboard scene whose segue shows the
 * company screen. `openScreen` creates the dashboard and shows it in a navigation window; the
 * segue passes its company and service center through `prepare` into the screen's output. Waits
 * run the main queue until a condition holds or ten seconds pass, and the destructor waits for the
 * screen's queue to empty before undoing the settings. Helpers read recorded requests and write
 * store rows.
 */
#include "tests/app/company/CompanyScreenFixture.h"

#include <chrono>

#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/model/Company.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/model/Service_Center.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using platform::ui::UIStoryboard;

// The same scene name is used to register the dashboard and to instantiate it.
constexpr const char* kDashboardScene = "TestDashboard";

platform::store::ManagedObjectContext& mainContext() {
  // Rows stored by the helpers go through the persistent container's view context.
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

}  // namespace

void TestDashboard::prepare(platform::ui::UIStoryboardSegue& segue, platform::ui::UIResponder*) {
  auto destination =
      std::dynamic_pointer_cast<tallowmere::ChangeServiceCenterViewController>(segue.destination());
  // Other segues, or a destination of another type, are ignored.
  if (segue.identifier() != "changeServiceCenter" || !destination) return;
  destination->output->company = company;
  destination->output->serviceCenter = serviceCenter;
}

void TestDashboard::applyServiceCenterChoice(const std::string& chosenCompany,
                                             const std::string& chosenServiceCenter,
                                             const std::string& chosenDescription) {
  // Each choice is recorded with the service center stored in the defaults at that moment.
  // `storedWhenChosen[i]` belongs to `choices[i]`.
  choices.push_back({chosenCompany, chosenServiceCenter, chosenDescription});
  storedWhenChosen.push_back(
      platform::UserDefaults::standard().string(tallowmere::defaults_keys::DefaultServiceCenter));
}

CompanyScreenTest::CompanyScreenTest() {
  // The resets come first, so each test starts from an empty store and manager. The service URL
  // and tenant code then point the app at this test's dev server.
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  manager.resetKeychainServerForTesting();
  tallowmere::setServiceUrl(devServer.server().baseURL());
  tallowmere::setTenantCode(DemoDevServer::tenantCode());
  // The app's online check follows the fixture's `online` flag, which `goOffline` turns off.
  followOnlineSwitch(online);
  signIn("jmorgan");

  tallowmere::ChangeServiceCenterViewController::registerScenes();
  // The dashboard is registered under the company screen's storyboard, with a segue that shows the
  // company screen.
  UIStoryboard::registerScene<TestDashboard>(
      tallowmere::ChangeServiceCenterViewController::storyboardName, kDashboardScene);
  UIStoryboard::registerSegue(tallowmere::ChangeServiceCenterViewController::storyboardName,
                              kDashboardScene, "changeServiceCenter",
                              UIStoryboard::Segue::show("ChangeServiceCenterViewController"));
}

CompanyScreenTest::~CompanyScreenTest() {
  // Requests still on their way finish before the server and the home go.
  if (screen) {
    // A timeout here is not checked; teardown goes on either way.
    waitFor([this] { return screen->output->q.operationCount() == 0; });
  }
  uitest::drain();
  // Clears the reachability probe, the service URL and the tenant code, and empties the store
  // again.
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  tallowmere::CoreDataManager::shared().resetForTesting();
}

void CompanyScreenTest::signIn(const std::string& userName) {
  const auto reply = devServer.passwordSignIn(userName, DemoDevServer::demoPassword(userName));
  // On a failed sign-in the assertion returns, before any user is saved.
  ASSERT_EQ(reply.status, 200);
  manager.saveUser(tallowmere::LoginDetails(*reply.json), std::nullopt, "");
}

void CompanyScreenTest::openScreen(const std::string& company, const std::string& serviceCenter,
                                   bool waitForLists) {
  dashboard = UIStoryboard::named(tallowmere::ChangeServiceCenterViewController::storyboardName)
                  ->instantiate<TestDashboard>(kDashboardScene);
  ASSERT_TRUE(dashboard);
  dashboard->company = company;
  dashboard->serviceCenter = serviceCenter;
  // The navigation controller is what lets the segue show the screen. Advancing by its transition
  // duration finishes the transition, so the company screen is on top.
  window = uitest::showInWindow(std::make_shared<platform::ui::UINavigationController>(dashboard));
  ASSERT_TRUE(dashboard->performSegue("changeServiceCenter", nullptr));
  uitest::advance(platform::ui::UINavigationController::transitionDuration);
  screen =
      std::dynamic_pointer_cast<tallowmere::ChangeServiceCenterViewController>(uitest::topScreen());
  ASSERT_TRUE(screen) << "the segue shows the company screen";
  // Passing false leaves the waiting to the test, for lists that never finish loading.
  if (waitForLists) waitUntilIdle();
}

void CompanyScreenTest::waitUntilIdle() {
  ASSERT_TRUE(waitFor([this] {
    const auto& state = interactor();
    // Offline a page fetch never ends: the store's rows are the whole list.
    const bool pageOutstanding =
        !manager.isOfflineMode() && (!state.viewModel || state.viewModel->isFetchInProgress);
    return !pageOutstanding && state.q.operationCount() == 0 && !loaderShown();
  })) << "the lists load";
  // Runs the UI work queued by the load before the test reads the views.
  uitest::drain();
}

void CompanyScreenTest::goOffline() {
  *online = false;
  manager.setConnected(false);
  platform::UserDefaults::standard().setBool(tallowmere::defaults_keys::IsNetworkOfflineModeActive,
                                             true);
}

bool CompanyScreenTest::waitFor(const std::function<bool()>& done) {
  // False when the condition still fails after ten seconds of running the main queue.
  return platform::dispatch::mainQueue().runUntil(done, std::chrono::seconds(10));
}

bool CompanyScreenTest::loaderShown() {
  // The loader is found by its tag anywhere in the UI.
  return uitest::findByTag(tallowmere::loaderViewTag) != nullptr;
}

void CompanyScreenTest::tapTab(int index) {
  const auto& buttons = screen->segmentControl->buttons();
  // A bad index fails the test instead of reading past the buttons.
  ASSERT_LT(static_cast<std::size_t>(index), buttons.size());
  ASSERT_TRUE(uitest::tap(buttons[static_cast<std::size_t>(index)]));
  uitest::drain();
}

void CompanyScreenTest::prefetch(int row) {
  // Calls the interactor's prefetch directly for the one index path in section 0.
  interactor().prefetchRowsAt(*serviceCenterTable(), {{0, row}});
}

void CompanyScreenTest::tapRow(const std::shared_ptr<platform::ui::UITableView>& table, int row) {
  ASSERT_TRUE(uitest::selectRow(table, {0, row})) << "row " << row;
  uitest::drain();
}

std::vector<tallowmere::devserver::RecordedRequest> CompanyScreenTest::requestsTo(
    std::string_view path) {
  return devServer.server().requestsTo(path);
}

std::vector<std::string> CompanyScreenTest::pagesAsked() {
  std::vector<std::string> pages;
  for (const auto& request : requestsTo(kServiceCenterPath)) {
    // Gives "" for a request without JSON or without a PageNo.
    pages.push_back(request.json.value_or(nlohmann::json::object()).value("PageNo", ""));
  }
  return pages;
}

std::vector<std::string> CompanyScreenTest::codes(const std::vector<ServiceCenterInfo>& rows) {
  std::vector<std::string> result;
  for (const auto& row : rows) result.push_back(row.serviceCenter);
  return result;
}

std::vector<std::string> CompanyScreenTest::companyIds() const {
  std::vector<std::string> result;
  // Needs an opened screen; it reads the filtered companies from the screen's output.
  for (const auto& row : screen->output->filteredCompanies) result.push_back(row.companyId);
  return result;
}

void CompanyScreenTest::storeCompany(const std::string& companyId,
                                     const std::string& defaultCompany) {
  auto& context = mainContext();
  tallowmere::Company row(context.insertNewObject(tallowmere::Company::entityName));
  row.setCompanyId(companyId);
  row.setDefaultCompany(defaultCompany);
  // `save` returns a false value when the row was stored.
  ASSERT_FALSE(context.save());
}

void CompanyScreenTest::storeServiceCenter(const std::string& company, const std::string& code,
                                           const std::string& description,
                                           const std::string& defaultCode) {
  auto& context = mainContext();
  tallowmere::Service_Center row(context.insertNewObject(tallowmere::Service_Center::entityName));
  row.setCompany(company);
  row.setServiceCenter(code);
  row.setServiceCenterDesc(description);
  row.setDefaultServiceCenter(defaultCode);
  ASSERT_FALSE(context.save());
}

}  // namespace tests
