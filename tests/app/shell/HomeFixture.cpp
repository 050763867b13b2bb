/*
 * Implements the home fixture. Store helpers write menu, configuration, role and recent-search
 * rows into the shared container's view context. A sign-in of a fixed demo user makes a
 * ContainerViewController the window's root, and accessors walk from that root to home's
 * navigation stack, returning null wherever a link in that chain is missing. The destructor undoes
 * shared state a test may leave behind, and settle is what tests call after each step.
 */
#include "tests/app/shell/HomeFixture.h"

#include "app/core/DefaultsKeys.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Menu_Item.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/Role_Authorization.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/forms/FormManager.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AppWindow.h"
#include "tests/support/FormsEngineTesting.h"

namespace tests {

namespace ui = platform::ui;
using tallowmere::CoreDataManager;

namespace {
platform::store::ManagedObjectContext& mainContext() {
  return *CoreDataManager::shared().persistentContainer().viewContext();
}
}  // namespace

HomeTest::HomeTest() { platform::forms::FormManager::sharedInstance().resetForTesting(); }

// Clears the log delegate a screen may have taken and detaches the window's root before resetting
// the forms engine. The loop ends every outstanding ignore of interaction events, however many
// were begun.
HomeTest::~HomeTest() {
  corvina::CorvinaManager::sharedInstance().setUserLogDelegate(nullptr);
  if (window) window->setRootViewController(nullptr);
  manager.window.set(nullptr);
  platform::forms::FormManager::sharedInstance().resetForTesting();
  auto& application = ui::UIApplication::shared();
  while (application.isIgnoringInteractionEvents()) application.endIgnoringInteractionEvents();
}

void HomeTest::storeMenu(const std::vector<tallowmere::MenuItem>& items) {
  for (const auto& item : items) tallowmere::Menu_Item::add(item, mainContext());
}

void HomeTest::storeConfiguration(const std::vector<ConfigurationRow>& rows) {
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> list;
  for (const auto& row : rows) {
    tallowmere::AppConfigDetails::AppConfigInfo info;
    info.key = row.key;
    info.value = row.value;
    info.enumData = row.enumData;
    list.push_back(info);
  }
  // Deleting first makes the given rows the whole configuration; draining lets queued main-queue
  // work run before the test reads anything.
  tallowmere::App_Configuration::deleteAll(mainContext());
  tallowmere::App_Configuration::replaceList(list, mainContext());
  ui::testing::drain();
}

// Unlike grantActivity, this takes the authorize flag and a parent id and leaves the description
// unset.
void HomeTest::grantRole(const std::string& code, bool authorize, int parentId) {
  tallowmere::RoleAuthorizationItem item;
  item.roleMenuCode = code;
  item.authorize = authorize;
  item.parentId = parentId;
  tallowmere::Role_Authorization::add(item, mainContext());
}

void HomeTest::grantActivity(const std::string& code, const std::string& description) {
  tallowmere::RoleAuthorizationItem item;
  item.roleMenuCode = code;
  item.roleMenuDescription = description;
  item.authorize = true;
  tallowmere::Role_Authorization::add(item, mainContext());
}

void HomeTest::storeRecentSearch(const tallowmere::RecentSearchResult& entry, bool keptOffline) {
  tallowmere::Recent_Search_Details::add(entry, mainContext());
  // An offline entry is flagged with the text "true" and matched by unit, customer and creation
  // time.
  if (keptOffline) {
    tallowmere::Recent_Search_Details::updateOffline(entry.unitNo, entry.customerId, "true",
                                                     entry.createdOn, mainContext());
  }
}

void HomeTest::setOffline(bool offline) {
  defaults.setBool(tallowmere::defaults_keys::IsForceOfflineModeActive, offline);
}

// Saves the user as an earlier sign-in would have, then mounts the container as the root and
// settles so home is up before the test body runs.
void HomeTest::showHome(const std::string& email) {
  tallowmere::LoginDetails user;
  user.userId = 7;
  user.userName = "demo.tech";
  user.employeeName = "Dana Demo";
  user.employeeCode = "E7";
  user.email = email;
  user.defaultCompany = "01";
  user.defaultServCenter = "SC1";
  user.defaultServCenterDesc = "North Yard";
  user.jwtToken = "jwt-7";
  manager.saveUser(user, std::nullopt, "");
  window = showInAppWindow(tallowmere::ContainerViewController::instantiate());
  settle();
}

// Null when there is no window or when its root is not a container.
std::shared_ptr<tallowmere::ContainerViewController> HomeTest::container() const {
  return std::dynamic_pointer_cast<tallowmere::ContainerViewController>(
      window ? window->rootViewController() : nullptr);
}

std::shared_ptr<tallowmere::DashboardNavigationController> HomeTest::navigation() const {
  auto home = container();
  return home ? home->dashboardNavigation() : nullptr;
}

// The dashboard is taken from the bottom of the stack; the result is null for a missing or empty
// stack.
std::shared_ptr<tallowmere::DashboardViewController> HomeTest::dashboard() const {
  auto stack = navigation();
  if (!stack || stack->viewControllers().empty()) return nullptr;
  return std::dynamic_pointer_cast<tallowmere::DashboardViewController>(
      stack->viewControllers().front());
}

std::shared_ptr<ui::UIViewController> HomeTest::top() const {
  auto stack = navigation();
  return stack ? stack->topViewController() : nullptr;
}

std::vector<std::string> HomeTest::stackClasses() const {
  std::vector<std::string> classes;
  if (auto stack = navigation()) {
    for (const auto& screen : stack->viewControllers()) {
      classes.emplace_back(screen->className());
    }
  }
  return classes;
}

// Lets the forms engine answer on both sides of advancing the test clock by 1.5 seconds, so
// requests raised during the transitions are answered as well.
void HomeTest::settle() {
  letFormsEngineAnswer();
  ui::testing::advance(1.5);
  letFormsEngineAnswer();
}

}  // namespace tests
