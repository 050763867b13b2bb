// The service URL and tenant code: checking, the connection test, and what Save stores.
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/core/URLSessionProcedure.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Migration_Utility.h"
#include "app/procedures/SettingsAPIProcedure.h"
#include "app/settings/ServiceURLRule.h"
#include "app/settings/SettingsSupport.h"
#include "app/settings/SettingsViewController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/LoadingUIButton.h"
#include "app/ui/Presenters.h"
#include "app/ui/WhitespaceText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;
namespace keys = defaults_keys;
using platform::json::Value;

namespace {

// A missing field reads as empty, which validation then rejects.
std::string trimmedText(const Outlet<ImageTextField>& field) {
  return field ? trimmingWhitespace(field->text().value_or("")) : std::string();
}

// The test answers with a bare JSON true or false, which reaches us as that value or as its text.
bool answerIsTrue(const Value& answer) {
  if (answer.is_boolean()) return answer.get<bool>();
  // Surrounding white space is ignored, so " true\n" counts; numbers, objects and any other text
  // count as false.
  if (answer.is_string()) return trimmingWhitespace(answer.get<std::string>()) == "true";
  return false;
}

}  // namespace

// Both getters trim on every call, so validation, the request and what is stored all use the same
// trimmed text.
std::string SettingsViewController::enteredServiceUrl() const {
  return trimmedText(textFieldServiceURL);
}

std::string SettingsViewController::enteredTenantCode() const {
  return trimmedText(textFieldTenantCode);
}

// The URL is checked before the tenant code; the first failure shows one pop-up and stops.
bool SettingsViewController::validateFields() {
  switch (checkServiceURL(enteredServiceUrl())) {
    case ServiceURLCheck::invalid:
      showValidationErrorPopup(sharedScreen(), localized("KindlyEnterValidServiceUrl",
                                                         "Kindly enter a valid service URL"));
      return false;
    case ServiceURLCheck::plainHttpElsewhere:
      showValidationErrorPopup(
          sharedScreen(),
          localized(
              "ServiceUrlNeedsHttps",
              "The service URL must start with https:// (plain http:// only for this device)"));
      return false;
    case ServiceURLCheck::acceptable:
      break;
  }
  if (enteredTenantCode().empty()) {
    showValidationErrorPopup(sharedScreen(), localized("KindlyEnterValidTenantCode",
                                                       "Kindly enter a valid tenant code"));
    return false;
  }
  return true;
}

// A running test or save is marked only by its button's spinner; both tap handlers return early
// while either spins, so no second request starts.
bool SettingsViewController::isTestingConnection() const {
  return (buttonTestConnection && buttonTestConnection->isLoading()) ||
         (saveButton && saveButton->isLoading());
}

void SettingsViewController::testConnectionButtonTapped(ui::UIButton&) {
  if (isTestingConnection()) return;
  if (activeTextField) activeTextField->resignFirstResponder();
  journey("serviceUrlText: " + enteredServiceUrl());
  journey("tenantCodeText: " + enteredTenantCode());
  // The journey entries and the analytics event are logged whether or not validation passes.
  if (validateFields()) testConnection(false);
  journey("Test Connection Selected");
  AnalyticsService::shared().logEvent("TestConnectionClick", "Settings");
}

void SettingsViewController::saveButtonTapped(ui::UIButton&) {
  if (isTestingConnection()) return;
  AnalyticsService::shared().logEvent("SaveSettingsClick", "Settings");
  if (activeTextField && activeTextField->isFirstResponder())
    activeTextField->resignFirstResponder();
  journey("serviceUrlText: " + enteredServiceUrl());
  journey("tenantCodeText: " + enteredTenantCode());
  if (validateFields()) {
    // Against the values as stored: stray white space there is a change that Save repairs.
    const bool changed =
        originalServiceUrl != enteredServiceUrl() || originalTenantCode != enteredTenantCode();
    // When nothing changed, Save runs only a plain test: a success pop-up, no confirmation,
    // nothing stored.
    testConnection(changed);
  }
  journey("Settings Save Selected");
}

// A save spins the save button and blocks touches on the whole screen until the result arrives; a
// plain test only spins its own button.
void SettingsViewController::testConnection(bool isSave) {
  if (isSave) {
    if (saveButton) saveButton->showLoading();
    if (auto root = view()) root->setUserInteractionEnabled(false);
  } else if (buttonTestConnection) {
    buttonTestConnection->showLoading();
  }
  const auto user = AppManager::shared().loadSavedUser();
  Settings::Request request;
  request.requestParameters = {{"EmployeeCode", user.employeeCode.value_or("")},
                               {"TenantCode", enteredTenantCode()}};
  request.requestURL = enteredServiceUrl() + "User/TestConnection";
  auto procedure = std::make_shared<SettingsAPIProcedure>(
      std::move(request), [weak = weakScreen(), isSave](const Value& answer, int status) {
        platform::dispatch::mainQueue().async([weak, answer, status, isSave] {
          if (auto screen = weak.lock()) screen->handleTestConnectionResult(answer, status, isSave);
        });
      });
  // The test names the entered URL in its own failure pop-up.
  procedure->showsOutageAlert = false;
  platform::operations::ProcedureQueue queue;
  queue.add(procedure);
}

void SettingsViewController::handleTestConnectionResult(const Value& answer, int status,
                                                        bool isSave) {
  // Stops the same spinner that testConnection started, chosen by the same isSave.
  if (const auto button = isSave ? saveButton.get() : buttonTestConnection.get()) {
    button->hideLoading();
  }
  const auto enableTouches = [this] {
    if (auto root = view()) root->setUserInteractionEnabled(true);
  };
  const auto failureTitle = localized("FailedToConnect", "Failed to connect");
  // On a 503, the URL message appears only when isServiceOutage confirms an outage; either way
  // touches come back and nothing else runs.
  if (status == 503) {
    // The offline state speaks for itself.
    if (isServiceOutage(answer, status)) {
      showSubmitFailurePopup(sharedScreen(), failureTitle,
                             localized("ServiceCouldNotBeReached",
                                       "The service could not be reached at the entered URL."));
    }
    enableTouches();
    return;
  }
  // Checked in order: a non-200 status, then a false answer, then a confirmation for a save,
  // otherwise the success message.
  if (status != 200) {
    showSubmitFailurePopup(sharedScreen(), failureTitle,
                           localized("EnteredServiceUrlAndTenantCode",
                                     "Please check entered service URL & tenant code."));
  } else if (!answerIsTrue(answer)) {
    showSubmitFailurePopup(sharedScreen(), failureTitle,
                           localized("FailedToConnect", "Please check entered tenant code."));
  } else if (isSave) {
    // Nothing is stored until the user confirms; No does nothing, and touches are re-enabled below
    // either way.
    showYesNoAlert(
        sharedScreen(), localized("ConfirmChanges", "Confirm Changes"),
        localized("AreYouSureYouWantsToSaveChanges", "Are you sure you wants to save changes."),
        [weak = weakScreen()](ui::UIAlertAction&) {
          if (auto screen = weak.lock()) screen->saveConfirmed();
        },
        [](ui::UIAlertAction&) {});
  } else {
    showSubmitSuccessPopup(sharedScreen(),
                           localized("ConnectionWasSuccessful", "Connection was successful"),
                           localized("EnteredServiceUrlTenantCodeAreCorrect",
                                     "Entered service URL & tenant code are correct."));
  }
  // Runs on every path except 503, which has already returned after re-enabling touches itself;
  // this lifts the block a save set.
  enableTouches();
}

void SettingsViewController::persistSettings() {
  const auto url = enteredServiceUrl();
  const auto tenant = enteredTenantCode();
  auto& defaults = platform::UserDefaults::standard();
  // The defaults are written and synchronized before the in-memory values and the migration
  // updates.
  defaults.setString(keys::ServiceUrl, url);
  defaults.setString(keys::TenantCode, tenant);
  defaults.synchronize();
  if (!url.empty() && !tenant.empty()) {
    setServiceUrl(url);
    setTenantCode(tenant);
  }
  if (trimmingWhitespace(serviceUrl) != url)
    Migration_Utility::updateBaseUrl(true, url, CoreDataManager::shared().mainContext());
  if (trimmingWhitespace(tenantCode) != tenant) {
    Migration_Utility::updateTenantCode(true, tenant, CoreDataManager::shared().mainContext());
  }
}

// A signed-in user is logged out. Otherwise the app returns to a splash screen already in the
// navigation stack or, failing that, puts a new one at the window's root.
void SettingsViewController::saveConfirmed() {
  persistSettings();
  auto& manager = AppManager::shared();
  if (manager.isUserSignedIn(false)) {
    manager.logout(true);
    return;
  }
  if (const auto navigation = navigationController()) {
    for (const auto& screen : navigation->viewControllers()) {
      if (std::dynamic_pointer_cast<SplashScreenViewController>(screen)) {
        navigation->popToViewController(*screen, true);
        return;
      }
    }
  }
  if (const auto window = manager.window.get()) {
    window->makeKeyAndVisible();
    window->setRootViewController(
        std::make_shared<ui::UINavigationController>(SplashScreenViewController::instantiate()));
  }
}

}  // namespace tallowmere
