// Single and multiple scan: the mode control, the running list of a multiple scan, and the
// reset, back and FINISH SCAN actions that guard it.
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/CycleCountScannerViewController.h"
#include "app/cyclecount/MultipleScanUniqueMatchListViewController.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureSession.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {

// The screen name sent with every analytics event logged from this file.
constexpr const char* kScreenName = "CycleCount";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void logEvent(const char* event) { analyticsService().logEvent(event, kScreenName); }

// Constraints are held weakly, and one that is already released is skipped.
void setConstant(const std::weak_ptr<ui::NSLayoutConstraint>& constraint, ui::CGFloat value) {
  if (auto held = constraint.lock()) held->setConstant(value);
}

}  // namespace

void CycleCountScannerViewController::showMultipleScanButtons(bool shown) {
  // When shown, FINISH SCAN is 44 tall and reset is 30 wide with an 8-point lead. When hidden, all
  // three are 0, so the buttons take no space.
  setConstant(finishScanButtonHeightLayoutConstraint, shown ? 44 : 0);
  setConstant(resetScanWidthLayoutConstraint, shown ? 30 : 0);
  setConstant(resetScanLeadingScanLayoutConstraint, shown ? 8 : 0);
  // Collapsed buttons take no taps either.
  if (btnFinishScan) btnFinishScan->setHidden(!shown);
  if (resetMultipleScanning) resetMultipleScanning->setHidden(!shown);
  // Asks for a layout pass so the new constants take effect.
  if (auto root = viewIfLoaded()) root->setNeedsLayout();
}

// Re-applies the mode kept in sagmentControlIndex once the screen has appeared. resetData is
// cleared before the second button is tapped, so segmentValueChanged returns early instead of
// clearing the running list.
void CycleCountScannerViewController::restoreScanMode() {
  auto control = segmentControl.get();
  if (!control) return;
  const auto& buttons = control->buttons();
  if (sagmentControlIndex == 1) {
    resetData = false;
    if (buttons.size() >= 2) control->buttonTapped(*buttons[1]);
    // An empty list leaves the multiple-scan buttons and count views hidden. A non-empty list
    // shows them again for the units already scanned.
    if (AppManager::shared().multiscanDataArray.get().empty()) {
      resetMultipleScanViews();
      hideCountViews();
    } else {
      showMultipleScanButtons(true);
      showCountViews();
    }
  } else if (!buttons.empty()) {
    control->buttonTapped(*buttons[0]);
  }
}

void CycleCountScannerViewController::segmentValueChanged() {
  // Any index other than 0 counts as multiple. A missing control counts as single.
  const bool multiple = segmentControl && segmentControl->selectedSegmentIndex() != 0;
  const std::string screenName = multiple ? "CycleCountMultipleScan" : "CycleCountSingleScan";
  logEvent(multiple ? "MultipleScanTabClick" : "SingleScanTabClick");
  analyticsService().logScreenView(screenName);
  journey(screenName);
  auto& manager = AppManager::shared();
  if (multiple) {
    manager.selectedScanIndex = 1;
    sagmentControlIndex = 1;
    // Entering multiple mode clears earlier scan data only when resetData is set. The flag is then
    // consumed, so later switches keep the list.
    if (!resetData) return;
    resetData = false;
  } else {
    manager.selectedScanIndex = 0;
    sagmentControlIndex = 0;
    // Leaving multiple mode with units scanned asks first. The answer handler then either resets
    // or taps back to multiple.
    if (!manager.multiscanDataArray.get().empty()) {
      confirmResetMultipleScan(ResetCaller::singleScan);
      return;
    }
    resetMultipleScanViews();
  }
  // Reached when multiple mode is entered with resetData set, or when single mode is chosen with
  // an empty list.
  clearScanData();
  showOfficeLabels(true);
  journey(multiple ? "Multiple cycle count scan selected" : "Single cycle count scan selected");
}

void CycleCountScannerViewController::resetMultipleScanViews() {
  showMultipleScanButtons(false);
  showOfficeLabels(true);
  hideCountViews();
}

void CycleCountScannerViewController::clearScanData() {
  multipleCycleCountDetailsArray.clear();
  AppManager::shared().multiscanDataArray.set({});
}

void CycleCountScannerViewController::confirmResetMultipleScan(ResetCaller caller) {
  // One question at a time, and nothing is read while it is open: a read would count under it.
  if (resetQuestionOpen_) return;
  resetQuestionOpen_ = true;
  // isScanningStoped makes barcodeScanningSucceeded drop any frame still arriving while the
  // question is open.
  isScanningStoped = true;
  stopScanning();
  showConfirmationPopup(
      self(), cycleCountText("Confirmation", "Confirmation"),
      cycleCountText("resetMultipleScan",
                     "You are about to reset your scan!\nDo you wish to continue?"),
      cycleCountText("No", "NO"), cycleCountText("Yes", "YES"),
      [weakScreen = weak(), caller](std::optional<bool> answer) {
        auto screen = weakScreen.lock();
        if (!screen) return;
        screen->resetQuestionOpen_ = false;
        const bool yes = answer == true;
        switch (caller) {
          case ResetCaller::resetButton:
            // The reset button resumes the camera whatever the answer, and clears data and views
            // only on yes.
            screen->resumeAfterQuestion();
            if (yes) {
              screen->clearScanData();
              screen->resetMultipleScanViews();
            }
            break;
          case ResetCaller::singleScan:
            if (yes) {
              screen->resetMultipleScanViews();
              screen->clearScanData();
              screen->showOfficeLabels(true);
            } else {
              // On No the control goes back to its second button, the multiple scan.
              const auto& buttons = screen->segmentControl->buttons();
              if (buttons.size() >= 2) screen->segmentControl->buttonTapped(*buttons[1]);
            }
            screen->resumeAfterQuestion();
            break;
          case ResetCaller::backButton:
            // On yes the list is cleared and sagmentControlIndex set to 0, so the next visit opens
            // in single scan. The screen is then popped without resuming the camera. On No
            // scanning resumes.
            if (yes) {
              screen->clearScanData();
              screen->sagmentControlIndex = 0;
              screen->popScreen();
            } else {
              screen->resumeAfterQuestion();
            }
            break;
        }
      });
}

// Clears the stop flag set when the question opened, then starts or resumes the camera.
void CycleCountScannerViewController::resumeAfterQuestion() {
  isScanningStoped = false;
  // An office chosen while the question was open has not built the camera yet.
  if (!barcodeScannerView && selectedEquipmentOffice) {
    setupScanner();
  } else {
    resumeScanning();
  }
}

void CycleCountScannerViewController::resetMultipleScan() {
  logEvent("ResetClick");
  confirmResetMultipleScan(ResetCaller::resetButton);
}

void CycleCountScannerViewController::goBack() {
  // Deselects any selected tab bar item before leaving.
  if (tabBar && tabBar->selectedItem()) tabBar->setSelectedItem(nullptr);
  logEvent("CycleCountBackClick");
  // Only a multiple scan that holds units asks before leaving. Otherwise the screen pops straight
  // away.
  if (showsMultipleScan() && !AppManager::shared().multiscanDataArray.get().empty()) {
    confirmResetMultipleScan(ResetCaller::backButton);
    return;
  }
  popScreen();
}

void CycleCountScannerViewController::updateScannedCount(const std::string& english) {
  if (!labelItemScanned) return;
  // The count comes from the app-wide list, so three units read "3 " followed by the localized
  // text for the given English.
  const auto count = AppManager::shared().multiscanDataArray.get().size();
  labelItemScanned->setText(std::to_string(count) + " " +
                            cycleCountText("ItemScannedSuccessfully", english.c_str()));
}

void CycleCountScannerViewController::addScannedItem(const std::string& serial,
                                                     const Groups& groups) {
  // Shows the multiple-scan buttons, records the unit, updates the count and hides the office
  // labels, in that order.
  showMultipleScanButtons(true);
  appendToMultipleScan(serial, groups);
  updateScannedCount("Item scanned successfully");
  showOfficeLabels(false);
}

void CycleCountScannerViewController::appendToMultipleScan(const std::string& serial,
                                                           const Groups& groups) {
  setFlashIcon(false);
  // with runs the edit on the shared list and returns whether this unit is now its only entry. An
  // empty list becomes one entry and gives true.
  const bool first = AppManager::shared().multiscanDataArray.with([&](auto& count) {
    count.push_back({serial, 1, false});
    return count.size() == 1;
  });
  // The first unit's groups replace whatever a single scan left; a scan whose groups are gone
  // (none to append to) starts again from this unit's groups.
  if (first || multipleCycleCountDetailsArray.empty()) {
    multipleCycleCountDetailsArray = groups;
    return;
  }
  // Later units add their equipment to the first stored group. Only the new result's first group
  // is read.
  auto& target = multipleCycleCountDetailsArray.front().value;
  // Nothing is appended when the stored group has no value, the new result has no groups, or its
  // first group has no value.
  if (!target || groups.empty() || !groups.front().value) return;
  const auto& units = groups.front().value->equipmentsList;
  target->equipmentsList.insert(target->equipmentsList.end(), units.begin(), units.end());
}

void CycleCountScannerViewController::appendUnitToFirstGroup(const std::string& serial,
                                                             const CycleCountUnit& unit,
                                                             bool newScan) {
  // A new scan, or an empty array, is replaced by one group keyed by this serial that holds just
  // this unit, with totalCount 1.
  if (newScan || multipleCycleCountDetailsArray.empty()) {
    MultipleCycleCountEquipmentDetails group;
    group.key = serial;
    group.value = CycleCountMatches{};
    group.value->equipmentsList = {unit};
    group.value->totalCount = 1;
    multipleCycleCountDetailsArray = {group};
  } else if (auto& target = multipleCycleCountDetailsArray.front().value) {
    target->equipmentsList.push_back(unit);
  }
}

// Records a unit picked from a list of matches. It goes into both the app-wide list and the first
// group.
void CycleCountScannerViewController::itemSelected(const std::string& barcode,
                                                   const CycleCountUnit& equipmentDetails) {
  setFlashIcon(false);
  const bool first = AppManager::shared().multiscanDataArray.with([&](auto& count) {
    count.push_back({barcode, 1, false});
    return count.size() == 1;
  });
  appendUnitToFirstGroup(barcode, equipmentDetails, first);
  // The first unit keeps the office labels and uses the text ending in "!". Later units hide the
  // office labels.
  if (first) {
    updateScannedCount("Item scanned successfully!");
  } else {
    updateScannedCount("Item scanned successfully");
    showOfficeLabels(false);
  }
}

void CycleCountScannerViewController::finishScanButtonTapped() {
  // The camera stops at once. The push is queued on the main queue and holds the screen weakly, so
  // it is skipped if the screen is gone.
  isScanningStoped = true;
  stopCamera();
  platform::dispatch::mainQueue().async([weakScreen = weak()] {
    if (auto screen = weakScreen.lock()) screen->openMultipleScanSummary();
  });
  journey("Finish scan selected");
  logEvent("FinishScanClick");
}

void CycleCountScannerViewController::openMultipleScanSummary() {
  auto navigation = navigationController();
  auto summary = std::dynamic_pointer_cast<MultipleScanUniqueMatchListViewController>(
      MultipleScanUniqueMatchListViewController::instantiate());
  // A failed instantiation or cast, or a missing navigation controller, shows the generic error
  // instead of pushing.
  if (!navigation || !summary) {
    showErrorMessage(self(), cycleCountText("SomethingWentWrong", "Something went wrong."));
    return;
  }
  summary->multipleScanDelegate = self();
  navigation->setNavigationBarHidden(false);
  // The summary gets only the first group's value, or nullopt when there are no groups.
  summary->multipleCycleCountEquipmentDetails = multipleCycleCountDetailsArray.empty()
                                                    ? std::nullopt
                                                    : multipleCycleCountDetailsArray.front().value;
  // With isFirstTimeLoad false, viewDidAppear calls setupScanner again when the user comes back
  // with an office selected.
  isFirstTimeLoad = false;
  navigation->pushViewController(summary, true);
}

void CycleCountScannerViewController::clearMultipleScan() {
  clearScanData();
  setFlashIcon(false);
}

}  // namespace tallowmere
