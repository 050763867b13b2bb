// Add Equipment: the form's checks, the quick add and what follows its answer.
#include "app/core/URLSessionProcedure.h"
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/equipment/AddEquipmentRequests.h"
#include "app/equipment/AddEquipmentViewController.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/model/QuickAddEquipmentResult.h"
#include "app/procedures/QuickAddEquipmentAPIProcedure.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/WhitespaceText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using platform::json::Value;

// Seconds between pushing the unit screen and rebuilding the navigation stack.
constexpr double kTrimDelaySeconds = 0.2;

std::string localized(const char* key, const char* english) {
  return CoreDataManager::shared().localizedText(key, english);
}

}  // namespace

void AddEquipmentViewController::addEquipmentButtonTapped() {
  // Closes any open field before the checks read the rows.
  if (const auto root = view()) root->endEditing(true);
  validateControls();
  // The tap is logged whether or not the checks pass.
  analyticsService().logEvent("AddEquipmentSaveClick", "AddEquipment");
}

void AddEquipmentViewController::validateControls() {
  // The picks are checked once, at the first row (the customer caption, which has no check of
  // its own), also when the form has no rows yet.
  if (!isCustomerCodeValid) return failWith(customerCodeValidationText(), 0);
  if (!isModelCodeValid) return failWith(modelCodeValidationText(), 0);
  // The first failing check ends the run with one pop-up for that row. Rows are checked top to
  // bottom, and each row's checks run in the order they were attached.
  for (std::size_t index = 0; index < addEquipmentControlModelArray.size(); ++index) {
    auto& row = *addEquipmentControlModelArray[index];
    for (const auto& validator : row.addEquipmentControlValidators) {
      if (!validator->validate(row)) return failWith(row.validationName, static_cast<int>(index));
    }
  }
  // Reached only when both picks are valid and every row's checks pass.
  quickAddEquipment();
}

void AddEquipmentViewController::failWith(const std::string& message, int row) {
  showValidationErrorPopup(sharedScreen(), message, [weak = weakScreen(), row](auto) {
    const auto self = weak.lock();
    // The stored row is checked against the table's current row count. For example, row 0 is not
    // scrolled to when the table has no rows yet.
    if (!self || !self->tableView || row >= self->tableView->numberOfRows(0)) return;
    self->tableView->scrollToRow({0, row}, ui::UITableView::ScrollPosition::top, true);
  });
  LogManager::shared().logUserEvent("Validation failed with message: " + message);
  LogManager::shared().logUserEvent("Alert_Shown");
}

void AddEquipmentViewController::quickAddEquipment() {
  procedureQueue.cancelAllOperations();
  // Offline, nothing is sent. The no-internet text goes in the ordinary error pop-up, which keeps
  // this screen, unlike showNoInternetAlert(true).
  if (!AppManager::shared().isConnected()) {
    platform::dispatch::mainQueue().async([weak = weakScreen()] {
      if (const auto self = weak.lock()) {
        self->showErrorPopup(localized("ATNoInternet", "No Internet"),
                             localized("AMNoInternet", noInternetMessage));
      }
    });
    return;
  }
  // The company is read once and passed along with the answer, so the unit opened after success
  // uses the company the save was sent with.
  const auto company = sessionCompany();
  ProcedureRequest request;
  // Unlike the look-ups, the employee code goes as "UserId". The selected values are sent without
  // quote doubling.
  request.requestParameters = {
      {"TenantCode", tenantCode()},
      {"Company", company},
      {"UserId", sessionEmployeeCode()},
      {"Customer", selectedCustomerId},
      {"Model", selectedModelName},
      {"SerialNo", selectedSerialNo},
      {"CustomerMachine", selectedCustomerUnitNumber},
      {"LineOfBusinessCode", selectedLineOfBusinessCode},
      {"Culture", AppManager::shared().loadSavedUser().culture.value_or("")},
  };
  showLoader(*this, true);
  auto procedure = std::make_shared<QuickAddEquipmentAPIProcedure>(
      std::move(request), [weak = weakScreen(), company](const Value& json, int status) {
        platform::dispatch::mainQueue().async([weak, company, json, status] {
          if (const auto self = weak.lock()) self->handleQuickAddResult(json, status, company);
        });
      });
  procedure->setHeader = true;
  procedureQueue.add(procedure);
}

void AddEquipmentViewController::handleQuickAddResult(const Value& json, int statusCode,
                                                      const std::string& company) {
  // A 200 or 201 counts as added only with a unit number and no message. An empty unit number, or
  // any message at all, shows the message instead.
  if (statusCode == 200 || statusCode == 201) {
    const QuickAddEquipmentResult answer(json.is_object() ? json : Value());
    if (answer.unitNo.empty() || !answer.message.empty()) {
      showQuickAddMessage(answer.message);
    } else {
      // The callback runs before the success pop-up, so it fires whichever choice is made there.
      if (onEquipmentAdded) onEquipmentAdded();
      showQuickAddSuccess(answer.unitNo, company);
    }
  } else if (isOfflineAnswer(json, statusCode) ||
             (statusCode == 503 && !AppManager::shared().isConnected())) {
    // false keeps this screen after OK.
    showNoInternetAlert(false);
  } else if (!isServiceOutage(json, statusCode)) {
    // A recognised service outage shows nothing here; every other failure gets the generic pop-up.
    showErrorPopup("", "");
  }
  // The loader is hidden on every path, after any pop-up has been requested.
  showLoader(*this, false);
}

void AddEquipmentViewController::showQuickAddMessage(const std::string& message) {
  auto title = localized("Error", "Error");
  auto shown = message;
  // Only the code "genericbdeerror", matched case-insensitively, is swapped for the localized
  // apology under the "Error" title. Any other message is shown as sent, under "Alert".
  if (platform::text::lowercased(message) == "genericbdeerror") {
    shown = localized("BDErrorMessage",
                      "We are sorry. This operation cannot be performed at this time. Please try "
                      "again after some time. Thank you.");
  } else {
    title = localized("Alert", "Alert");
  }
  showErrorPopup(title, shown);
}

void AddEquipmentViewController::showQuickAddSuccess(const std::string& unitNo,
                                                     const std::string& company) {
  showAddEquipmentSuccessPopup(sharedScreen(), unitNo, selectedCustomerUnitNumber, selectedSerialNo,
                               collapsingWhitespace(selectedModelName), selectedEquipmentType,
                               [weak = weakScreen(), unitNo, company](std::optional<bool> answer) {
                                 const auto self = weak.lock();
                                 if (!self) return;
                                 // The optional is compared with true, so only an explicit true
                                 // opens the unit. False or no answer pops this screen.
                                 if (answer == true) {
                                   // The serial number is read from the screen when the choice is
                                   // made, while the unit number and company were captured with
                                   // the answer.
                                   self->openAddedUnit(company, unitNo, self->selectedSerialNo);
                                 } else if (const auto navigation = self->navigationController()) {
                                   navigation->popViewController(true);
                                 }
                               });
}

void AddEquipmentViewController::openAddedUnit(const std::string& companyId,
                                               const std::string& unitNo,
                                               const std::string& serialNo) {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto unit = std::dynamic_pointer_cast<UnitConfigurationViewController>(
      UnitConfigurationViewController::instantiate());
  // Nothing happens when the instantiated screen is not a UnitConfigurationViewController; the
  // navigation bar is then left as it was.
  if (!unit) return;
  navigation->setNavigationBarHidden(false);
  // The unit is requested by unit number before its screen is pushed.
  unit->output->loadEquipmentByUnit(companyId, unitNo, serialNo, SearchCriteriaOptions::unitNo,
                                    true);
  navigation->pushViewController(unit, true);
  // The stack is rebuilt after kTrimDelaySeconds instead of at once, and only if this screen still
  // exists then.
  AppManager::shared().runOnMainAfterDelay(
      [screen = weakScreen()] {
        if (const auto self = screen.lock()) {
          UnitConfigurationViewInteractor::rebuildNavigationStack(*self);
        }
      },
      kTrimDelaySeconds);
}

}  // namespace tallowmere
