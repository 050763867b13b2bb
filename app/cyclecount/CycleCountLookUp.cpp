// The cycle count's server side: the look-up of each serial number and the equipment office.
#include <algorithm>
#include <array>

#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/URLSessionProcedure.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/CycleCountScannerViewController.h"
#include "app/cyclecount/EquipmentOfficeViewController.h"
#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/model/AnswerCount.h"
#include "app/model/LoginDetails.h"
#include "app/procedures/GetEquipmentOfficeAPIProcedure.h"
#include "app/procedures/GetMultipleDetailsForCycleCountAPIProcedure.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/ScreenExtensions.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/UnitCountDamagedPopup.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

namespace ui = platform::ui;
using platform::json::Value;

namespace {

// Keys in the order of writeOffice's three values: service center, code, description.
constexpr const char* kOfficeKeys[] = {"defaultEquipmentOfficeServiceCenter",
                                       "defaultEquipmentOfficeCode", "defaultEquipmentOfficeDesc"};
// How often the screen looks whether the service-unavailable alert has gone.
constexpr double kAlertPollSeconds = 0.5;

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

// Every delayed step of this screen runs on the main queue.
void afterDelay(double seconds, std::function<void()> work) {
  platform::dispatch::mainQueue().asyncAfter(std::chrono::duration<double>(seconds),
                                             std::move(work));
}

// Posts to the main queue and holds the screen weakly, so a closed screen gets no loader call.
void loader(const std::weak_ptr<CycleCountScannerViewController>& screen, bool shown) {
  platform::dispatch::mainQueue().async([screen, shown] {
    if (auto self = screen.lock()) showLoader(*self, shown);
  });
}

void writeOffice(const std::array<std::string, 3>& values) {
  auto& defaults = platform::UserDefaults::standard();
  // synchronize runs after each key, three times per call.
  for (std::size_t i = 0; i < values.size(); ++i) {
    defaults.setString(kOfficeKeys[i], values[i]);
    defaults.synchronize();
  }
}

}  // namespace

bool CycleCountScannerViewController::showsMultipleScan() const {
  // Segment 0 is single scan and any other index is multiple scan; without a segment control the
  // screen counts as single scan.
  return segmentControl && segmentControl->selectedSegmentIndex() != 0;
}

// --- Look-up ---

void CycleCountScannerViewController::lookUpSerialNumber(const std::string& serial) {
  // Clears the queue's earlier calls and stops the camera, so no second scan starts a look-up
  // while this one runs.
  procedureQueue->cancelAllOperations();
  stopScanning();
  setFlashIcon(false);
  // Offline: the typed serial goes back, nothing is queued, and the alert's OK brings the camera
  // back.
  if (!AppManager::shared().isConnected()) {
    giveBackTypedSerial(serial);
    showNoInternetAlert();
    return;
  }
  loader(weak(), true);
  auto procedure = std::make_shared<GetMultipleDetailsForCycleCountAPIProcedure>(
      cycleCountLookUpRequest(serial),
      [weakScreen = weak(), serial](const Value& json, int status) {
        platform::dispatch::mainQueue().async([weakScreen, serial, json, status] {
          if (auto screen = weakScreen.lock()) screen->handleLookUpResult(serial, json, status);
        });
      });
  // The look-up needs the bearer token.
  procedure->setHeader = true;
  procedureQueue->add(procedure);
}

void CycleCountScannerViewController::handleLookUpResult(const std::string& serial,
                                                         const Value& json, int status) {
  const auto notFound = cycleCountText("ItemNotFound", "Item not found.");
  const auto scanError = cycleCountText("ErrorScanningEquipment", "Error scanning equipment.");
  const auto resume = [weakScreen = weak()] {
    if (auto screen = weakScreen.lock()) screen->resumeAfterLookUp();
  };
  if (status == 200 || status == 201) {
    const auto groups = MultipleCycleCountEquipmentDetails::parseList(json);
    // In multiple scan the kept list stays as it was; addScannedItem receives the groups instead.
    if (!showsMultipleScan()) multipleCycleCountDetailsArray = groups;
    // Only the first group is read; a group without a value counts as zero units.
    const auto* first = groups.empty() || !groups.front().value ? nullptr : &*groups.front().value;
    // The answer is its own list: the units it carries are the matches, whatever its count says.
    const auto units = first ? first->equipmentsList.size() : 0;
    // Zero units shows "not found", one unit is counted, and more (for example 3) opens the
    // picker.
    if (units == 0) {
      showErrorMessage(self(), notFound, resume);
    } else if (units == 1) {
      journey("Item scanned successfully " + serial);
      // The multiple-match list tells a damaged count itself; one unit is told where it goes.
      const bool damaged = isDamagedRowCount(first->totalCount, units);
      if (showsMultipleScan()) {
        addScannedItem(serial, groups);
        if (damaged) showUnitCountDamagedPopup(self());
        // In multiple scan the camera comes back by itself after 0.5 s; single scan stops it and
        // pushes the details screen instead.
        afterDelay(0.5, [weakScreen = weak()] {
          if (auto screen = weakScreen.lock()) screen->resumeScanning();
        });
      } else {
        if (labelItemScanned) {
          labelItemScanned->setText(
              "01 " + cycleCountText("ItemScannedSuccessfully", "Item scanned successfully"));
        }
        // The damaged pop-up goes onto the pushed details screen, since this one is now covered;
        // when nothing was pushed no pop-up appears.
        const auto details = openUniqueMatchDetails();
        if (damaged && details) showUnitCountDamagedPopup(details);
        stopScanning();
      }
      showCountViews();
    } else {
      journey("Multiple Match found for Item - " + serial);
      openMultipleMatchList(serial, groups);
    }
  } else if (isOfflineAnswer(json, status) ||
             (status == 503 && !AppManager::shared().isConnected())) {
    giveBackTypedSerial(serial);
    showNoInternetAlert();
  } else if (isServiceOutage(json, status)) {
    giveBackTypedSerial(serial);
    // The procedure's own alert tells the person about the outage; this screen only waits before
    // resuming.
    resumeWhenServiceAlertIsGone();
  } else {
    // Any other failure shows the scan error; its OK logs the serial and resumes.
    showErrorMessage(self(), scanError, [weakScreen = weak(), serial] {
      journey("Scanning failed for " + serial);
      if (auto screen = weakScreen.lock()) screen->resumeAfterLookUp();
    });
  }
  // Hidden after every branch, including those that pushed another screen.
  loader(weak(), false);
}

// The procedure's own outage alert is up (or about to be): the camera waits until it has gone,
// and comes back when no other screen has come over this one meanwhile.
void CycleCountScannerViewController::resumeWhenServiceAlertIsGone() {
  // Checks every 0.5 s. While the guard flag is set or any alert is the top screen, it schedules
  // itself again. Once both are gone it resumes only if this screen is in front; otherwise polling
  // stops and the camera stays off.
  afterDelay(kAlertPollSeconds, [weakScreen = weak()] {
    auto screen = weakScreen.lock();
    if (!screen) return;
    const auto window = ui::UIApplication::shared().keyWindow();
    const auto top = topViewController(window ? window->rootViewController() : nullptr);
    if (AppManager::shared().serviceDownMessageDisplayed ||
        std::dynamic_pointer_cast<ui::UIAlertController>(top)) {
      screen->resumeWhenServiceAlertIsGone();
    } else if (screen->isFrontScreen(top)) {
      screen->resumeAfterLookUp();
    }
  });
}

// The top screen from the window's root is this screen or one of the screens holding it (its
// navigation stack, the container): nothing is presented over it, and its stack shows it.
bool CycleCountScannerViewController::isFrontScreen(
    const std::shared_ptr<ui::UIViewController>& top) {
  const auto navigation = navigationController();
  // Something presented over this screen, or another screen on top of its stack, means it is not
  // in front.
  if (presentedViewController() || (navigation && navigation->topViewController() != self())) {
    return false;
  }
  // Walks up the parent chain; for example, when top is the navigation controller holding this
  // screen, the result is true.
  for (std::shared_ptr<ui::UIViewController> holder = self(); holder; holder = holder->parent()) {
    if (holder == top) return true;
  }
  return false;
}

void CycleCountScannerViewController::resumeAfterLookUp() {
  // In multiple scan with scans already collected, the count views stay and only the camera
  // returns.
  if (showsMultipleScan() && !AppManager::shared().multiscanDataArray.get().empty()) {
    resumeScanning();
    return;
  }
  // Otherwise the screen goes back to its idle look: office labels shown, count views hidden.
  showOfficeLabels(true);
  hideCountViews();
  resumeScanning();
}

void CycleCountScannerViewController::showNoInternetAlert() {
  // Presented on whichever screen is on top when the block runs, which may be one above this
  // screen.
  platform::dispatch::mainQueue().async([weakScreen = weak()] {
    const auto window = ui::UIApplication::shared().keyWindow();
    const auto top = topViewController(window ? window->rootViewController() : nullptr);
    if (!top) return;
    auto alert = std::make_shared<ui::UIAlertController>(noInternetTitle(), noInternetMessage(),
                                                         ui::UIAlertController::Style::alert);
    alert->addAction(std::make_shared<ui::UIAlertAction>(cycleCountText("OK", "Ok"),
                                                         ui::UIAlertAction::Style::defaultStyle,
                                                         [weakScreen](ui::UIAlertAction&) {
                                                           if (auto screen = weakScreen.lock())
                                                             screen->resumeAfterLookUp();
                                                         }));
    top->present(alert, true);
  });
}

std::shared_ptr<ScanUniqueMatchDetailsViewController>
CycleCountScannerViewController::openUniqueMatchDetails() {
  auto navigation = navigationController();
  // Without a navigation controller nothing is pushed and the result is null, so the caller shows
  // no damaged pop-up.
  if (!navigation) return nullptr;
  auto details = std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(
      ScanUniqueMatchDetailsViewController::instantiate());
  if (!details) {
    showErrorMessage(self(), cycleCountText("SomethingWentWrong", "Something went wrong."));
    return nullptr;
  }
  navigation->setNavigationBarHidden(false);
  const auto& groups = multipleCycleCountDetailsArray;
  // The unit comes from the list the last single-scan answer stored; an empty list shows an error
  // and pushes nothing.
  if (groups.empty() || !groups.front().value || groups.front().value->equipmentsList.empty()) {
    showErrorMessage(self(), cycleCountText("EquipmentNotFound", "Equipment not found.") + " " +
                                 cycleCountText("CountUnsuccessful", "Count unsuccessful!"));
    return nullptr;
  }
  details->loadUnitDetails(currentCompany(), groups.front().value->equipmentsList.front());
  details->showConfirmationAlert = true;
  isFirstTimeLoad = false;
  navigation->pushViewController(details, true);
  return details;
}

void CycleCountScannerViewController::openMultipleMatchList(const std::string& serial,
                                                            const Groups& groups) {
  auto navigation = navigationController();
  auto picker = std::dynamic_pointer_cast<ScanMultipleMatchListViewController>(
      ScanMultipleMatchListViewController::instantiate());
  if (!navigation || !picker) {
    showErrorMessage(self(), cycleCountText("SomethingWentWrong", "Something went wrong."));
    return;
  }
  navigation->setNavigationBarHidden(false);
  // The picker receives only the first group and takes its total from that group, or 0 when there
  // is none.
  picker->multipleCycleCountEquipmentDetails = groups.empty() ? std::nullopt : groups.front().value;
  picker->totalCount = picker->multipleCycleCountEquipmentDetails
                           ? picker->multipleCycleCountEquipmentDetails->totalCount
                           : 0;
  picker->barcode = serial;
  // The picker's itemSelected calls come back to this screen.
  picker->multipleMatchListDelegate = self();
  isFirstTimeLoad = false;
  navigation->pushViewController(picker, true);
}

// --- Equipment office ---

void CycleCountScannerViewController::loadSavedEquipmentOffice() {
  const auto user = AppManager::shared().loadSavedUser();
  // The saved office is used only when both code and description are non-empty; its service center
  // is left blank.
  const auto code = user.defaultEquipmentOfficeCode.value_or("");
  const auto description = user.defaultEquipmentOfficeDesc.value_or("");
  if (!code.empty() && !description.empty())
    selectedEquipmentOffice = Office{"", code, description};
}

void CycleCountScannerViewController::fetchEquipmentOffices() {
  loadSavedEquipmentOffice();
  procedureQueue->cancelAllOperations();
  // Offline: no call is made, and officeStepDone_ is set only when the alert's OK is tapped.
  if (!AppManager::shared().isConnected()) {
    // As after any answer: an office already chosen lets the camera start once the alert goes.
    showAlert(self(), noInternetTitle(), noInternetMessage(),
              [weakScreen = weak()](ui::UIAlertAction&) {
                auto screen = weakScreen.lock();
                if (!screen) return;
                screen->officeStepDone_ = true;
                // barcodeScannerView present means setup already ran, so the scanner is built at
                // most once from this path.
                if (screen->selectedEquipmentOffice && !screen->barcodeScannerView) {
                  screen->setupScanner();
                }
              });
    return;
  }
  loader(weak(), true);
  auto procedure = std::make_shared<GetEquipmentOfficeAPIProcedure>(
      equipmentOfficeRequest(), [weakScreen = weak()](const Value& json, int status) {
        platform::dispatch::mainQueue().async([weakScreen, json, status] {
          if (auto screen = weakScreen.lock()) screen->handleEquipmentOfficeResult(json, status);
        });
      });
  procedure->setHeader = true;
  procedureQueue->add(procedure);
}

void CycleCountScannerViewController::handleEquipmentOfficeResult(const Value& json, int status) {
  // Set for every answer, successful or not.
  officeStepDone_ = true;
  if (status == 200 || status == 201) {
    const auto offices = EquipmentOffice(json).equipmentListObject;
    const auto user = AppManager::shared().loadSavedUser();
    if (!offices.empty()) {
      equipmentOfficeList = offices;
      // A user with no default service center gets the list but no selection, so the scanner
      // starts only when a saved office was loaded.
      if (user.defaultServCenter) {
        const auto match = std::find_if(offices.begin(), offices.end(), [&](const Office& office) {
          return office.serviceCenter == *user.defaultServCenter;
        });
        if (match != offices.end()) {
          // Writes the office to the defaults and starts the scanner.
          selectEquipmentOffice(*match);
        } else {
          // No office matches the user's service center: the saved office is wiped and the
          // selection dropped, so the scanner stays off until the picker chooses one. The alert
          // follows after 0.2 s with a copy of the user.
          clearSavedEquipmentOffice();
          selectedEquipmentOffice.reset();
          afterDelay(0.2, [weakScreen = weak(), user] {
            if (auto screen = weakScreen.lock())
              screen->showOfficeMappingAlert(user, user.defaultServCenter.value_or(""));
          });
        }
      }
    } else {
      clearSavedEquipmentOffice();
      selectedEquipmentOffice.reset();
      if (lblEquipmentOffice) {
        lblEquipmentOffice->setText(
            cycleCountText("selectEquipmentOffice", "Select Equipment office"));
      }
      // An empty list: the failure pop-up closes this screen when it goes.
      showSubmitFailurePopup(self(), "",
                             cycleCountText("equipmentOfficeMappingFailed",
                                            "Equipment office mapping is not maintained in the "
                                            "Brantwell ERP. Please contact administrator."),
                             [weakScreen = weak()](std::optional<bool>) {
                               if (auto screen = weakScreen.lock()) screen->popScreen();
                             });
      journey("Equipment office api response is null");
    }
  }
  // Whatever the answer, an office already chosen (a saved one) lets the count start.
  if (selectedEquipmentOffice && !barcodeScannerView) setupScanner();
  loader(weak(), false);
}

void CycleCountScannerViewController::selectEquipmentOffice(const Office& office) {
  if (lblEquipmentOffice) lblEquipmentOffice->setText(office.equipmentOfficeDesc);
  selectedEquipmentOffice = office;
  // Each of the three keys is written, so a later loadSavedUser can restore the choice.
  writeOffice({office.serviceCenter, office.equipmentOfficeCode, office.equipmentOfficeDesc});
  setupScanner();
}

void CycleCountScannerViewController::clearSavedEquipmentOffice() { writeOffice({"", "", ""}); }

void CycleCountScannerViewController::showOfficeMappingAlert(const LoginDetails& user,
                                                             const std::string& serviceCenter,
                                                             bool fromOfficeAnswer) {
  // The label reset and the journey line happen only when fromOfficeAnswer is true.
  if (fromOfficeAnswer && lblEquipmentOffice) {
    lblEquipmentOffice->setText(cycleCountText("selectEquipmentOffice", "Select Equipment office"));
  }
  auto message = cycleCountText(
      "equipmentOfficeMappingIsNotMaintained",
      "Equipment office mapping is not maintained for the ##### in the Brantwell ERP. Please "
      "contact administrator OR select desired equipment office from the list to proceed with "
      "the cycle count.");
  // For example, a description "North Depot" and center "NDP" give "North Depot (NDP)"; a missing
  // description leaves " (NDP)".
  const auto place = user.defaultServCenterDesc.value_or("") + " (" + serviceCenter + ")";
  // Every "#####" is replaced. The search resumes after the inserted text, so a place that itself
  // contains "#####" is not replaced again.
  for (auto at = message.find("#####"); at != std::string::npos;
       at = message.find("#####", at + place.size())) {
    message.replace(at, 5, place);
  }
  showConfirmationPopup(self(), cycleCountText("Alert", "Alert!"), message,
                        cycleCountText("Cancel", "Cancel"), cycleCountText("OK", "Ok"),
                        [weakScreen = weak()](std::optional<bool> answer) {
                          auto screen = weakScreen.lock();
                          if (!screen) return;
                          // OK opens the office picker; Cancel or no answer leaves the screen.
                          if (answer == true) {
                            screen->openEquipmentOfficePicker();
                          } else {
                            screen->popScreen();
                          }
                        });
  if (fromOfficeAnswer) journey("Equipment office mapping is not found");
}

void CycleCountScannerViewController::openEquipmentOfficePicker() {
  auto navigation = navigationController();
  auto picker = std::dynamic_pointer_cast<EquipmentOfficeViewController>(
      EquipmentOfficeViewController::instantiate());
  if (!navigation || !picker) return;
  checkSelectedOfficeOnBack = true;
  // The picker starts unfiltered, with the full list in both lists, and with the current selection
  // marked.
  picker->equipmentOfficeList = equipmentOfficeList;
  picker->filteredOfficeList = equipmentOfficeList;
  picker->selectedEquipmentOffice = selectedEquipmentOffice;
  navigation->setNavigationBarHidden(false);
  isFirstTimeLoad = false;
  navigation->pushViewController(picker, true);
}

}  // namespace tallowmere
