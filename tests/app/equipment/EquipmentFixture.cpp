/*
 * Builds and tears down the equipment test fixture and supplies its helpers. The constructor
 * resets the store and the app manager, points the service URL and tenant at the demo server,
 * signs in the demo user and runs the sign-in list tasks, then shows a navigation controller with
 * a first screen in a window. The destructor waits for the unit screen's request and the forms
 * engine before it clears those settings and resets the store. The configuration helpers rewrite
 * the whole App_Configuration list, so each one reads every stored row, changes the copy and
 * writes it back.
 */
#include "tests/app/equipment/EquipmentFixture.h"

#include <chrono>

#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/model/Role_Authorization.h"
#include "app/signin/SignInLists.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FormsEngineTesting.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;

// The view context of the shared persistent container; every store read and write in this file
// goes through it.
platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// Copies each stored configuration row into the key/value form that replaceList takes; a missing
// key or value becomes an empty string.
std::vector<tallowmere::AppConfigDetails::AppConfigInfo> storedConfiguration() {
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> rows;
  for (const auto& stored : tallowmere::App_Configuration::fetchList(mainContext())) {
    tallowmere::AppConfigDetails::AppConfigInfo row;
    row.key = stored.key().value_or("");
    row.value = stored.value().value_or("");
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

EquipmentTest::EquipmentTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  manager.resetKeychainServerForTesting();
  tallowmere::setServiceUrl(devServer.server().baseURL());
  tallowmere::setTenantCode(DemoDevServer::tenantCode());
  followOnlineSwitch(online);
  // The reply's JSON both builds the saved user and feeds the sign-in list tasks, and drain() runs
  // those tasks before any screen is built.
  const auto reply = devServer.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
  EXPECT_EQ(reply.status, 200);
  manager.saveUser(tallowmere::LoginDetails(*reply.json), std::nullopt, "");
  tallowmere::queueSignInListTasks(*reply.json);
  uitest::drain();
  first = std::make_shared<platform::ui::UIViewController>();
  navigation = std::make_shared<platform::ui::UINavigationController>(first);
  window = uitest::showInWindow(navigation);
}

EquipmentTest::~EquipmentTest() {
  // Requests on their way finish before the server and the home go.
  waitFor([this] { return !screen || !screen->output->requestToServer; });
  // Any held forms-engine answer is let through and the queue drained while the service URL,
  // tenant and store are still in place; only then are they cleared.
  letFormsEngineAnswer();
  uitest::drain();
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  tallowmere::CoreDataManager::shared().resetForTesting();
}

// The look-up starts before the push, and settle then waits for its request; when the storyboard
// gives no screen of this class, a failed expectation is recorded and null is returned.
std::shared_ptr<tallowmere::UnitConfigurationViewController> EquipmentTest::openUnit(
    const std::string& unitNo, const std::string& serialNo,
    tallowmere::SearchCriteriaOptions criterion, const std::string& company) {
  screen = std::dynamic_pointer_cast<tallowmere::UnitConfigurationViewController>(
      tallowmere::UnitConfigurationViewController::instantiate());
  EXPECT_TRUE(screen) << "the storyboard gives the unit screen";
  if (!screen) return nullptr;
  screen->output->loadEquipmentByUnit(company, unitNo, serialNo, criterion, true);
  navigation->pushViewController(screen, false);
  settle();
  return screen;
}

// Only an alert controller on top counts; any other top screen gives nullopt.
std::optional<std::string> EquipmentTest::topAlertMessage() {
  const auto alert =
      std::dynamic_pointer_cast<platform::ui::UIAlertController>(uitest::topScreen());
  if (!alert) return std::nullopt;
  return alert->message();
}

// Runs the queue until the screen's request is gone, for up to ten seconds. It then drains, moves
// the virtual clock on by 1 and drains again, so that timed work queued by the finished request
// also runs.
void EquipmentTest::settle() {
  EXPECT_TRUE(waitFor([this] { return !screen || !screen->output->requestToServer; }));
  uitest::drain();
  uitest::advance(1);
  uitest::drain();
}

// Three separate switches are flipped: the fixture's online flag, the manager's connection state
// and the stored force-offline default.
void EquipmentTest::goOffline() {
  *online = false;
  manager.setConnected(false);
  platform::UserDefaults::standard().setBool(tallowmere::defaults_keys::IsForceOfflineModeActive,
                                             true);
}

// Removing first keeps each key at most once: with rows A=1 and B=2, setting A to 3 leaves B=2 and
// then A=3.
void EquipmentTest::setConfiguration(const std::string& key, const std::string& value) {
  removeConfiguration(key);
  auto rows = storedConfiguration();
  tallowmere::AppConfigDetails::AppConfigInfo row;
  row.key = key;
  row.value = value;
  rows.push_back(row);
  tallowmere::App_Configuration::replaceList(rows, mainContext());
}

// Every row is deleted and the others written back. Removing the only row therefore leaves no
// configuration rows, and an absent key just rewrites the same rows.
void EquipmentTest::removeConfiguration(const std::string& key) {
  auto rows = storedConfiguration();
  std::erase_if(rows, [&](const auto& row) { return row.key == key; });
  tallowmere::App_Configuration::deleteAll(mainContext());
  if (!rows.empty()) tallowmere::App_Configuration::replaceList(rows, mainContext());
}

// Every row with a matching menu code is changed and the context saved once; an unknown code
// changes nothing but still saves.
void EquipmentTest::grantRole(const std::string& code, bool authorize) {
  for (auto& row : tallowmere::Role_Authorization::fetchList(mainContext())) {
    if (row.roleMenuCode() == code) row.setAuthorize(authorize);
  }
  mainContext().save();
}

std::vector<tallowmere::devserver::RecordedRequest> EquipmentTest::requestsTo(
    std::string_view path) {
  return devServer.server().requestsTo(path);
}

// Runs the main queue until done returns true or ten seconds pass, and returns what runUntil
// reports.
bool EquipmentTest::waitFor(const std::function<bool()>& done) {
  return platform::dispatch::mainQueue().runUntil(done, std::chrono::seconds(10));
}

bool EquipmentTest::loaderShown() {
  return uitest::findByTag(tallowmere::loaderViewTag) != nullptr;
}

// Depth-first: a visible label's text comes before its subviews' texts, and a label with no text
// gives an empty string. A hidden label adds nothing but its subviews are still searched.
std::vector<std::string> EquipmentTest::texts(const std::shared_ptr<platform::ui::UIView>& view) {
  std::vector<std::string> found;
  if (!view) return found;
  if (const auto label = std::dynamic_pointer_cast<platform::ui::UILabel>(view);
      label && !label->isHidden()) {
    found.push_back(label->text().value_or(""));
  }
  for (const auto& child : view->subviews()) {
    const auto more = texts(child);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

}  // namespace tests
