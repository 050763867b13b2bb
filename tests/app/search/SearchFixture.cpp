/*
 * Builds the shared fixture for search-interactor tests. The constructor clears the store and the
 * app manager, points the app at the demo server and tenant, follows the online switch and signs
 * in the demo user. The destructor waits for pending look-ups, drains the UI and clears those
 * settings again. open() assembles a screen by hand around a fresh interactor, and the helpers
 * drive it by typing, tapping rows and going offline. Other helpers wait on the main queue or read
 * back rows, the table's background label or spinner, and the requests the server logged.
 * storeUnit and storeCustomer write rows straight into the view context.
 */
#include "tests/app/search/SearchFixture.h"

#include <chrono>

#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/LoginDetails.h"
#include "app/model/Unit_Details.h"
#include "app/search/SearchResultCells.h"
#include "app/ui/AppWideValues.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"

namespace tests {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::CoreDataManager;

SearchInteractorTest::SearchInteractorTest() {
  // The store and the manager are reset before the service settings change, so that nothing left
  // by an earlier test is seen.
  CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  tallowmere::setServiceUrl(demo.server().baseURL());
  tallowmere::setTenantCode(DemoDevServer::tenantCode());
  // goOffline later flips this same switch, and the destructor clears the reachability probe
  // again.
  followOnlineSwitch(online);
  const auto reply = demo.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
  // The status check does not stop the test, so a failed sign-in still runs it; the user is only
  // saved when the reply carries JSON.
  EXPECT_EQ(reply.status, 200);
  if (reply.json) manager.saveUser(tallowmere::LoginDetails(*reply.json), std::nullopt, "");
}

SearchInteractorTest::~SearchInteractorTest() {
  // Look-ups still on their way are answered before the server and the home go.
  if (interactor) {
    // The result of waitFor is ignored, so a queue that never empties delays teardown by up to 10
    // s instead of failing here.
    waitFor([this] { return interactor->procedureQueue.operationCount() == 0; });
  }
  uitest::drain();
  // Clearing the root controller detaches the screen from the window before the store is reset.
  if (window) window->setRootViewController(nullptr);
  // Each setting made in the constructor is set back to empty, so the next test starts without
  // them.
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  CoreDataManager::shared().resetForTesting();
}

// Every helper and test that adds rows writes into this one main view context of the shared store.
platform::store::ManagedObjectContext& SearchInteractorTest::context() {
  return *CoreDataManager::shared().persistentContainer().viewContext();
}

// Each call replaces the interactor and the output, so a test that loops over cases gets a fresh
// interactor and empty recorded calls for each case.
void SearchInteractorTest::open(std::optional<tallowmere::SearchCriteriaOptions> criterion) {
  interactor = std::make_shared<tallowmere::SearchViewInteractor>();
  output = std::make_shared<RecordingSearchOutput>();
  interactor->output = output;
  // Look-up requests carry this value as "Company".
  interactor->companyId = "100";
  interactor->searchCriteriaOption = criterion;

  ui::NibBuilder nib;
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  auto searchView = tallowmere::SearchView::make(nib, ui::CGRect(16, 16, 343, 40));
  auto table = nib.make<ui::UITableView>(ui::CGRect(0, 64, 375, 603));
  auto panel = nib.make<ui::UIView>(ui::CGRect(0, 0, 8, 8));  // clear of the rows
  root->addSubview(searchView);
  root->addSubview(table);
  root->addSubview(panel);
  nib.awakeAll();
  // Both cell kinds are registered because the table shows either unit rows or customer rows,
  // depending on the criterion.
  table->registerNib(tallowmere::SearchResultCell::nib(), tallowmere::SearchResultCell::identifier);
  table->registerNib(tallowmere::CustSearchResultCell::nib(),
                     tallowmere::CustSearchResultCell::identifier);

  // Settings are read at open, so configuration must already be stored when open is called, as the
  // settings tests do.
  interactor->loadSettings();
  interactor->searchView = searchView;
  searchView->delegate = interactor;
  // Connects the field's edits to the interactor; this is what turns typing into look-ups.
  interactor->attachSearchField(*searchView->textField);
  interactor->tableView = table;
  table->setDataSource(interactor);
  table->setDelegate(interactor);
  // The no-match panel is a small view in the corner. These tests only check whether it is hidden.
  interactor->serialNumberCheckInAnywayView = panel;

  screen = std::make_shared<ui::UIViewController>();
  screen->setView(root);
  // Showing the screen in a window gives it a live hierarchy, so layout and row selection behave
  // as they do on screen.
  window = uitest::showInWindow(screen);
}

void SearchInteractorTest::type(std::string_view text) {
  // A failed ASSERT inside a void helper only returns from the helper; the calling test goes on
  // running.
  ASSERT_TRUE(uitest::typeText(interactor->searchView->textField.get(), text));
}

bool SearchInteractorTest::waitFor(const std::function<bool()>& done) {
  // Pumps the main queue in real time until done returns true or 10 s pass, and returns whether
  // done held, so callers can assert on it.
  return platform::dispatch::mainQueue().runUntil(done, std::chrono::seconds(10));
}

void SearchInteractorTest::settle() {
  // An empty queue means every look-up operation has finished; the drain afterwards runs the
  // main-queue work they posted, such as redrawing rows.
  ASSERT_TRUE(waitFor([this] { return interactor->procedureQueue.operationCount() == 0; }));
  uitest::drain();
}

// Marks the device as offline in three places at once: the online switch, the manager's connected
// flag and the stored offline-mode default.
void SearchInteractorTest::goOffline() {
  *online = false;
  manager.setConnected(false);
  platform::UserDefaults::standard().setBool(tallowmere::defaults_keys::IsNetworkOfflineModeActive,
                                             true);
}

void SearchInteractorTest::tapRow(int row) {
  // Rows are addressed as section 0, row n; the row number is added to any failure.
  ASSERT_TRUE(uitest::selectRow(interactor->tableView, {0, row})) << "row " << row;
  uitest::drain();
}

// Reads the interactor's result array rather than the table cells, so it reflects the data even
// before the table redraws.
std::vector<std::string> SearchInteractorTest::shownUnits() const {
  std::vector<std::string> units;
  for (const auto& row : interactor->searchResults) units.push_back(row.unitNo);
  return units;
}

std::vector<std::string> SearchInteractorTest::shownCustomers() const {
  std::vector<std::string> customers;
  for (const auto& row : interactor->custSearchResults) customers.push_back(row.customerId);
  return customers;
}

std::vector<tallowmere::devserver::RecordedRequest> SearchInteractorTest::requestsTo(
    std::string_view path) {
  return demo.server().requestsTo(path);
}

// Returns the text of the first label among the background's subviews. It returns "" when there is
// no background, no label, or a label without text.
std::string SearchInteractorTest::noDataText() const {
  const auto& background = interactor->tableView->backgroundView();
  if (!background) return "";
  for (const auto& view : background->subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::UILabel>(view))
      return label->text().value_or("");
  }
  return "";
}

// True when any subview of the table's background is an activity indicator.
bool SearchInteractorTest::showsSpinner() const {
  const auto& background = interactor->tableView->backgroundView();
  if (!background) return false;
  for (const auto& view : background->subviews()) {
    if (std::dynamic_pointer_cast<ui::UIActivityIndicatorView>(view)) return true;
  }
  return false;
}

// Derives the other fields from the unit number: "N10001" gets barcode "B-N10001", model code
// "M-N10001" and description "Model N10001". Status is always "Active"; only physicalStatus is
// passed in.
void SearchInteractorTest::storeUnit(const std::string& unitNo, const std::string& serialNo,
                                     bool keptOffline, const std::string& physicalStatus) {
  EquipmentInfo unit;
  unit.unitNo = unitNo;
  unit.serialNo = serialNo;
  unit.barcodeNo = "B-" + unitNo;
  unit.physicalStatus = physicalStatus;
  unit.status = "Active";
  unit.modelCode = "M-" + unitNo;
  unit.modelDesc = "Model " + unitNo;
  unit.manufacturerDesc = "Maker";
  ASSERT_TRUE(tallowmere::Unit_Details::add(unit, context()));
  // Keeping a unit offline is a second store call, with the text "true", made after the row is
  // added.
  if (keptOffline) {
    ASSERT_TRUE(tallowmere::Unit_Details::updateOffline(unitNo, "true", context()));
  }
}

void SearchInteractorTest::storeCustomer(const std::string& customerId, const std::string& name,
                                         bool keptOffline) {
  tallowmere::AutoCustNameDetails::CustomerInfo customer;
  customer.customerId = customerId;
  customer.customerName = name;
  // A kept customer stores the text "true"; any other customer stores an empty string.
  customer.isOffline = keptOffline ? "true" : "";
  ASSERT_TRUE(tallowmere::Customer_Details::add(customer, context()));
}

}  // namespace tests
