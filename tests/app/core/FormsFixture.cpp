/*
 * Base fixture for the forms tests. Each test gets fresh engine singletons before and after it,
 * records process exits in `exits` instead of quitting, and has the container shown in a window
 * that the manager uses as its window. Helpers seed configuration rows and roles into the main
 * managed object context, sign in the sample user, and pump the engine with settle. Other helpers
 * read popup labels, the applied configuration and the engine's recorded calls.
 */
#include "tests/app/core/FormsFixture.h"

#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Role_Authorization.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/QuillmoorEngineServerConfig.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FormsEngineTesting.h"

namespace tests {

namespace {

platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// Returns the title and message labels, with unset text read as empty. A view that is not of the
// Popup class gives an empty vector.
template <class Popup>
std::vector<std::string> labelsOf(const std::shared_ptr<platform::ui::UIView>& view) {
  const auto popup = std::dynamic_pointer_cast<Popup>(view);
  if (!popup) return {};
  return {popup->labelSubmitTitle->text().value_or(""),
          popup->labelSubmitMessage->text().value_or("")};
}

// Clears every singleton the engine keeps across tests: the call record, the repository
// configuration, the three server config values and the device orientation.
void resetEngine() {
  platform::forms::FormManager::sharedInstance().resetForTesting();
  platform::forms::FormRepositoryConfiguration::sharedInstance().reset();
  platform::forms::QuillmoorEngineServerConfig::CLIENT_ID.reset();
  platform::forms::QuillmoorEngineServerConfig::CLIENT_TOKEN.reset();
  platform::forms::QuillmoorEngineServerConfig::TENANT_CODE.reset();
  platform::ui::DeviceOrientation::shared().resetForTesting();
}

}  // namespace

FormsTest::FormsTest() {
  resetEngine();
  // A run that quits appends its status here instead of ending the test process.
  platform::setExitHandlerForTesting([this](int status) { exits.push_back(status); });
  container = std::dynamic_pointer_cast<tallowmere::ContainerViewController>(
      tallowmere::ContainerViewController::instantiate());
  window = platform::ui::testing::showInWindow(container);
  manager.window.set(window);
  // Home signs in to the engine as it loads; each test starts after that, from a clean record.
  settle();
  resetEngine();
  // resetEngine leaves the manager alone, so the sign-in flag set during home's load is cleared
  // separately.
  manager.QuillmoorUserAuthenticated = false;
  events.clear();
}

FormsTest::~FormsTest() {
  // Engine work still in flight finishes before the exit handler is removed and the singletons are
  // reset.
  platform::forms::FormManager::sharedInstance().waitUntilIdleForTesting();
  platform::setExitHandlerForTesting(nullptr);
  resetEngine();
}

// The four base rows come first and the extras are appended after them, so a duplicate key appears
// twice and the earlier row is the one that counts.
void FormsTest::configure(const Rows& extraRows) {
  Rows rows = {{"QuillmoorClientId", "client-7"},
               {"QuillmoorClientSecretKey", "secret-7"},
               {"QuillmoorBaseUrl", "https://forms.example.test/"},
               {"QuillmoorTenantCode", "T01"}};
  rows.insert(rows.end(), extraRows.begin(), extraRows.end());
  setConfigurationRows(rows);
}

void FormsTest::setConfigurationRows(const Rows& rows) {
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> list;
  for (const auto& [key, value] : rows) {
    tallowmere::AppConfigDetails::AppConfigInfo info;
    info.key = key;
    info.value = value;
    list.push_back(info);
  }
  // An empty row list deletes all configuration rather than replacing it with nothing.
  if (list.empty()) {
    tallowmere::App_Configuration::deleteAll(mainContext());
  } else {
    tallowmere::App_Configuration::replaceList(list, mainContext());
  }
  // Work that the store change queued on the main queue runs before the test continues.
  platform::dispatch::mainQueue().drain();
}

void FormsTest::addRole(const std::string& code, std::int32_t parentId, bool authorize) {
  tallowmere::RoleAuthorizationItem item;
  item.roleMenuCode = code;
  item.parentId = parentId;
  item.authorize = authorize;
  // A failed add ends this helper, and the test is marked failed.
  ASSERT_TRUE(tallowmere::Role_Authorization::add(item, mainContext()));
}

void FormsTest::signIn() { manager.saveUser(sampleUser(), std::nullopt, ""); }

void FormsTest::showUnit() {
  tallowmere::EquipmentByUnitDetails::ConfigurationInfo shown;
  shown.manufacturer = "CAT";
  shown.manufacturerDesc = "Caterpillar";
  shown.modelCode = "320D";
  shown.productCategory = "EXC";
  manager.unitConfigInfo.set(shown);
}

void FormsTest::settle() {
  // Three rounds let answers that queue further engine work be answered in turn.
  for (int round = 0; round < 3; ++round) letFormsEngineAnswer();
}

std::vector<std::string> FormsTest::popupTexts(std::string_view popupClass) {
  const auto shown = platform::ui::testing::findAllByClass(popupClass);
  if (shown.empty()) return {};
  // Any class other than SubmitSuccessView is read as SubmitFailureView; a view of neither class
  // gives an empty vector.
  return popupClass == "SubmitSuccessView" ? labelsOf<tallowmere::SubmitSuccessView>(shown[0])
                                           : labelsOf<tallowmere::SubmitFailureView>(shown[0]);
}

nlohmann::json FormsTest::applied() const {
  // Gives an empty object when the engine received nothing, so subscript lookups in tests still
  // work.
  return platform::forms::FormManager::sharedInstance().appliedConfiguration().value_or(
      nlohmann::json::object());
}

std::vector<std::string> FormsTest::engineCalls() const {
  std::vector<std::string> names;
  for (const auto& call : platform::forms::FormManager::sharedInstance().calls()) {
    names.push_back(call.operation);
  }
  return names;
}

}  // namespace tests
