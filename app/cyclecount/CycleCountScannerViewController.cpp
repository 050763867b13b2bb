// The cycle count screen itself: set-up, the camera, typed entry and the torch.
#include "app/cyclecount/CycleCountScannerViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/model/LoginDetails.h"
#include "app/scan/ScanWindowOverlay.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Presenters.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/SearchView.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "app/ui/WhitespaceText.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureDevice.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboardSegue.h"

namespace tallowmere {

namespace media = platform::media;
namespace ui = platform::ui;

namespace {

constexpr const char* kScreenName = "CycleCount";
// The segue identifier registered in instantiate and matched in prepare.
constexpr const char* kHomeSegue = "moveToDashboard";
// Seconds to wait after the dashboard segue before asking the dashboard to search for the serial.
constexpr double kHandOverDelay = 0.5;

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void logEvent(const char* event) { analyticsService().logEvent(event, kScreenName); }

// A missing label is skipped.
void scaleFont(const std::shared_ptr<ui::UILabel>& label, ui::CGFloat size) {
  if (label) label->setFont(Utils::scaled(label->font(), size));
}

}  // namespace

// Gives the camera container's height as a share of the screen height by size band. An 812-point
// phone gets 812 / 1.8 ≈ 451, a 568-point phone gets 568 / 2.2 ≈ 258, and any pad gets height /
// 1.6.
ui::CGFloat cycleCountCameraHeight(ui::CGFloat screenHeight, bool isPad) {
  if (isPad) return screenHeight / 1.6;
  if (screenHeight <= 568) return screenHeight / 2.2;
  if (screenHeight <= 667) return screenHeight / 1.87;
  if (screenHeight <= 812) return screenHeight / 1.8;
  return screenHeight / 1.7;
}

// Centres the scan window horizontally in the top view. It is 400 wide on pad and 250 on phone.
// Example: a 375 × 400 top view on a 667-point phone gives x = 187.5 − 125 = 62.5, top 60 and
// height 400 − 135 = 265.
ui::CGRect cycleCountScanWindow(ui::CGSize topView, bool isPad, ui::CGFloat screenHeight) {
  const ui::CGFloat width = isPad ? 400 : 250;
  ui::CGFloat top = 80;
  ui::CGFloat height = topView.height - 180;
  if (!isPad && screenHeight <= 667) {
    top = 60;
    height = topView.height - 135;
  } else if (!isPad && screenHeight <= 812) {
    height = topView.height - 160;
  }
  return {topView.width / 2 - width / 2, top, width, height};
}

// The mask layer and procedure queue exist from construction, before any view loads.
CycleCountScannerViewController::CycleCountScannerViewController()
    : maskLayer(std::make_shared<ui::CAShapeLayer>()),
      procedureQueue(std::make_shared<platform::operations::ProcedureQueue>()) {}

// Stops the camera so the capture session is not left running once the screen is destroyed.
CycleCountScannerViewController::~CycleCountScannerViewController() { stopCamera(); }

std::shared_ptr<ui::UIViewController> CycleCountScannerViewController::instantiate() {
  // The unwind segue to the dashboard is registered once per process, however many screens are
  // created.
  static std::once_flag registered;
  std::call_once(registered, [] {
    ui::UIStoryboard::registerSegue(kTabBarStoryboard, "CycleCountScannerViewController",
                                    kHomeSegue,
                                    ui::UIStoryboard::Segue::unwind<DashboardViewController>());
  });
  // Built from the tab-bar storyboard's scene, with layout passed as the builder function.
  return instantiateSceneOrPlain<CycleCountScannerViewController>(
      kTabBarStoryboard, "CycleCountScannerViewController",
      std::function<void(ui::NibBuilder&, CycleCountScannerViewController&)>(layout));
}

std::shared_ptr<CycleCountScannerViewController> CycleCountScannerViewController::self() {
  // The shared controller is this screen, so the static cast yields its own typed pointer.
  return std::static_pointer_cast<CycleCountScannerViewController>(sharedController());
}

// --- Life cycle ---

void CycleCountScannerViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  const auto user = AppManager::shared().loadSavedUser();
  if (labelBarcodeScan) {
    labelBarcodeScan->setText(
        cycleCountText("BarcodeScanMessage",
                       "Scan the barcode on the item to proceed or manually enter the serial #"));
  }
  if (labelItemScanned) {
    labelItemScanned->setText(
        "01 " + cycleCountText("ItemScannedSuccessfully", "Item scanned successfully"));
  }
  if (labelCycleScanOffice) {
    labelCycleScanOffice->setText(cycleCountText("CycleScanOffice", "Cycle Scan Office"));
  }
  if (labelServiceCenter) {
    // Reads as the app-wide service center followed by the user's default service-center
    // description in parentheses. Missing parts become "".
    labelServiceCenter->setText(AppManager::shared().serviceCenter.get().value_or("") + " (" +
                                user.defaultServCenterDesc.value_or("") + ")");
  }
  if (labelQuantity) labelQuantity->setText(cycleCountText("Qty", "Qty") + ": 01");
  if (btnGo) btnGo->setTitle(cycleCountText("GO", "Go"), ui::UIControl::normal);
  if (btnFinishScan) {
    btnFinishScan->setTitle(cycleCountText("FinishScan", "FINISH SCAN"), ui::UIControl::normal);
  }
  if (lblEquipmentOffice) {
    lblEquipmentOffice->setText(cycleCountText("selectEquipmentOffice", "Select Equipment office"));
  }

  // The prompt is scaled to 16, the count, service center, office and Go title to 14, and the
  // office caption and quantity to 12.
  scaleFont(labelBarcodeScan.get(), 16);
  for (const auto& label : {labelItemScanned.get(), labelServiceCenter.get(),
                            lblEquipmentOffice.get(), btnGo ? btnGo->titleLabel() : nullptr}) {
    scaleFont(label, 14);
  }
  scaleFont(labelCycleScanOffice.get(), 12);
  scaleFont(labelQuantity.get(), 12);
  // The field's font is optional and is scaled only when present.
  if (auto field = textFieldSerialNumber.get(); field && field->font()) {
    field->setFont(Utils::scaled(*field->font(), 14));
  }

  // The camera height is fixed here from the screen's size band.
  if (auto height = scannerContainerViewHeightLayoutConstraint.lock()) {
    height->setConstant(cycleCountCameraHeight(Utils::screenHeight(), Utils::isPad()));
  }
  if (resetMultipleScanning) resetMultipleScanning->setTintColor(ui::UIColor::red());
  // The screen starts with the multiple-scan buttons collapsed and the count views hidden.
  resetMultipleScanViews();
  if (auto box = quantityContainerView.get()) {
    box->layer()->setCornerRadius(15);
    box->layer()->setBorderColor(ui::UIColor::white());
    box->layer()->setBorderWidth(1);
  }
  if (auto field = textFieldSerialNumber.get()) {
    const auto height = field->bounds().size.height;
    // Blank views of 10 and 30 points pad the text on the left and right, each as tall as the
    // field.
    field->setLeftView(std::make_shared<ui::UIView>(ui::CGRect(0, 0, 10, height)));
    field->setLeftViewMode(ui::UITextField::ViewMode::always);
    field->setRightView(std::make_shared<ui::UIView>(ui::CGRect(0, 0, 30, height)));
    field->setRightViewMode(ui::UITextField::ViewMode::always);
    field->layer()->setCornerRadius(5);
    // Setting the delegate lets textFieldShouldChangeCharacters toggle the close icon and lets
    // return be accepted.
    field->setDelegate(self());
    field->setPlaceholder(cycleCountText("EnterSerialNumber", "Enter a Serial #"));
  }
  if (auto icon = closeIconView.get()) {
    // The close icon stays hidden until the field has text. Its tap handler holds the screen
    // weakly and clears the field.
    icon->setHidden(true);
    auto weakScreen = weak();
    addTapGesture(*icon, weakScreen, [weakScreen](ui::UIGestureRecognizer& tap) {
      auto screen = weakScreen.lock();
      if (auto tapped = tap.view(); screen && tapped) screen->close(*tapped);
    });
  }
  if (auto control = segmentControl.get()) {
    control->setCommaSeparatedButtonTitles(cycleCountText("SingleScan", "Single Scan") + "," +
                                           cycleCountText("MultipleScan", "Multiple Scan"));
    // Without the AllowMultipleCycleCount activity the control is hidden and its height set to 0,
    // which removes the mode choice. When allowed, it is 70 tall on pad and 45 on phone.
    const bool allowed = AppManager::shared().isActivityAuthorized("AllowMultipleCycleCount");
    journey(allowed ? "Multiple scan is enabled" : "Multiple scan is disabled");
    if (auto height = sagmentControlHeightLayoutConstraint.lock()) {
      height->setConstant(allowed ? (Utils::isPad() ? 70 : 45) : 0);
    }
    control->setHidden(!allowed);
    view()->setNeedsLayout();
  }
  // The office list is fetched on every load, after the views are configured.
  fetchEquipmentOffices();
}

void CycleCountScannerViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // Every appearance shows the office labels and hides the count views. restoreScanMode, queued
  // from viewDidAppear, shows the count views again when the list is not empty.
  showOfficeLabels(true);
  hideCountViews();
  AppManager::shared().isQuillmoorActive = false;
  // The navigation bar is set up on a later main-queue turn and is skipped if the screen is gone
  // by then.
  platform::dispatch::mainQueue().async([weakScreen = weak()] {
    if (auto screen = weakScreen.lock()) {
      screen->setupNavigationBar(cycleCountText("CycleCount", "Cycle Count"), true, true);
    }
  });
}

void CycleCountScannerViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
  // A saved office puts its description in the office label before the camera is started.
  loadSavedEquipmentOffice();
  if (selectedEquipmentOffice) {
    checkSelectedOfficeOnBack = false;
    if (lblEquipmentOffice)
      lblEquipmentOffice->setText(selectedEquipmentOffice->equipmentOfficeDesc);
    // Also the first appearance once the office answer is in: an office chosen after it (from
    // the mapping pop-up's picker) starts the camera here.
    if (!isFirstTimeLoad || officeStepDone_) setupScanner();
  } else if (checkSelectedOfficeOnBack) {
    // The flag is cleared before the mapping alert, so the alert comes up once per time the flag
    // is set.
    checkSelectedOfficeOnBack = false;
    const auto user = AppManager::shared().loadSavedUser();
    showOfficeMappingAlert(user, user.defaultServCenter.value_or(""), false);
  }
  // Queued so the mode is restored after this appearance pass.
  platform::dispatch::mainQueue().async([weakScreen = weak()] {
    if (auto screen = weakScreen.lock()) screen->restoreScanMode();
  });
}

void CycleCountScannerViewController::viewDidDisappear(bool animated) {
  MainViewController::viewDidDisappear(animated);
  // Leaving the screen stops the camera once a scanner exists.
  if (scannerView) stopScanning();
}

void CycleCountScannerViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "602");
}

// --- Camera ---

void CycleCountScannerViewController::startRunningInBackground() {
  {
    // The gate is opened under its mutex before the background start is queued.
    std::scoped_lock lock(cameraGate_->mutex);
    cameraGate_->open = true;
  }
  platform::dispatch::globalQueue().async(
      [gate = cameraGate_, scanner = std::weak_ptr(barcodeScannerView)] {
        // A released scanner view is skipped. The task re-checks open under the same mutex, so a
        // stopCamera that closed the gate in between keeps the session from starting.
        auto view = scanner.lock();
        if (!view || !view->captureSession) return;
        std::scoped_lock lock(gate->mutex);
        if (gate->open) view->captureSession->startRunning();
      });
}

// Closes the gate and stops the session under the gate's lock, so a queued start cannot run after
// this returns.
void CycleCountScannerViewController::stopCamera() {
  std::scoped_lock lock(cameraGate_->mutex);
  cameraGate_->open = false;
  if (barcodeScannerView && barcodeScannerView->captureSession) {
    barcodeScannerView->captureSession->stopRunning();
  }
}

void CycleCountScannerViewController::setupScanner() {
  // The question's answer starts the camera.
  if (resetQuestionOpen_) return;
  // An existing scanner is only restarted. A first set-up mounts one and keeps the same view as
  // both barcodeScannerView and scannerView.
  if (barcodeScannerView) {
    isScanningStoped = false;
    startRunningInBackground();
    return;
  }
  // The mount needs both the container and the top view, whose size sets the scan window.
  if (!scannerContainerView || !scannerTopView) return;
  auto scanner = mountScanner(
      *scannerContainerView, *scannerTopView, maskLayer,
      cycleCountScanWindow(scannerTopView->frame().size, Utils::isPad(), Utils::screenHeight()),
      self(), "361");
  barcodeScannerView = scanner;
  scannerView = scanner;
  if (flashImageView) flashImageView->setTintColor(ui::UIColor::white());
  if (btnGo) btnGo->layer()->setCornerRadius(3);
}

void CycleCountScannerViewController::resumeScanning() {
  // Starts only when neither the stop flag nor an open question holds the camera.
  if (!isScanningStoped && !resetQuestionOpen_) startRunningInBackground();
}

void CycleCountScannerViewController::stopScanning() {
  // Does nothing before a scanner exists. After stopping, it tells the scanner's delegate through
  // barcodeScanningDidStop.
  if (!scannerView) return;
  stopCamera();
  if (auto delegate = scannerView->delegate.lock()) delegate->barcodeScanningDidStop();
}

void CycleCountScannerViewController::restoreScanView() {
  showOfficeLabels(true);
  hideCountViews();
  resumeScanning();
}

void CycleCountScannerViewController::showOfficeLabels(bool shown) {
  if (labelCycleScanOffice) labelCycleScanOffice->setHidden(!shown);
  if (labelServiceCenter) labelServiceCenter->setHidden(!shown);
}

void CycleCountScannerViewController::showCountViews() {
  // The change is queued on the main queue, as in hideCountViews, so calls made in one pass apply
  // in their call order. Only hideCountViews also touches the quantity box.
  platform::dispatch::mainQueue().async([weakScreen = weak()] {
    auto screen = weakScreen.lock();
    if (!screen) return;
    for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{
             screen->labelItemScanned.get(), screen->imageViewGreenTick.get(),
             screen->labelQuantity.get()}) {
      if (view) view->setHidden(false);
    }
  });
}

void CycleCountScannerViewController::hideCountViews() {
  platform::dispatch::mainQueue().async([weakScreen = weak()] {
    auto screen = weakScreen.lock();
    if (!screen) return;
    for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{
             screen->labelItemScanned.get(), screen->imageViewGreenTick.get(),
             screen->labelQuantity.get(), screen->quantityContainerView.get()}) {
      if (view) view->setHidden(true);
    }
  });
}

void CycleCountScannerViewController::setFlashIcon(bool on) {
  if (flashImageView) {
    flashImageView->setImage(
        ui::UIImage::named(on ? "icon_torch_light_on" : "icon_torch_light_off"));
  }
  if (auto constraint = flashImageViewHeightLayoutConstraint.lock()) {
    // The icon is 40 tall when on and 30 when off, plus 20 on pad, so an on icon on pad is 60.
    constraint->setConstant((on ? 40 : 30) + (Utils::isPad() ? 20 : 0));
    if (auto root = viewIfLoaded()) root->setNeedsLayout();
  }
}

// --- Camera view ---

void CycleCountScannerViewController::barcodeScanningPermissionDenied(const std::string& message) {
  // The camera view may report from another thread, so the pop-up is shown on the main queue.
  // Closing it resumes scanning through restoreScanView.
  platform::dispatch::mainQueue().async([weakScreen = weak(), message] {
    auto screen = weakScreen.lock();
    if (!screen) return;
    screen->view()->endEditing(true);
    showErrorMessage(screen, message, [weakScreen] {
      if (auto screen = weakScreen.lock()) screen->restoreScanView();
    });
  });
}

void CycleCountScannerViewController::barcodeScanningDidFail(const std::string& message) {
  if (auto root = viewIfLoaded()) root->endEditing(true);
  // The torch icon is reset to off before the error is shown.
  setFlashIcon(false);
  platform::dispatch::mainQueue().async([weakScreen = weak(), message] {
    auto screen = weakScreen.lock();
    if (!screen) return;
    corvina::CorvinaLogManager::shared().logSystemDiagnosis(
        screen->className(), "Error in Scanning Barcode", "506", "barcodeScanningDidFail");
    showErrorMessage(screen, message, [weakScreen] {
      if (auto screen = weakScreen.lock()) screen->restoreScanView();
    });
  });
  journey("Barcode Scanning - Error in Scanning Barcode.");
}

void CycleCountScannerViewController::barcodeScanningSucceeded(
    const std::optional<std::string>& code) {
  if (auto root = viewIfLoaded()) root->endEditing(true);
  // A frame that was on its way when the camera stopped counts nothing.
  if (isScanningStoped || resetQuestionOpen_) return;
  setFlashIcon(false);
  if (code) {
    // A camera read clears typedSerial, so giveBackTypedSerial ignores this serial and leaves the
    // field empty.
    serialNo = code;
    typedSerial.clear();
    showOfficeLabels(false);
    lookUpSerialNumber(*code);
    journey("Barcode Scanning - Succeeded With Code " + *code);
    return;
  }
  // A read with no code shows an error and resumes scanning when the pop-up closes.
  showErrorMessage(self(), cycleCountText("SerialNoCouldNotBeFound", "Serial # couldn't be found."),
                   [weakScreen = weak()] {
                     if (auto screen = weakScreen.lock()) screen->restoreScanView();
                   });
  journey("Barcode Scanning - Serial No couldn't be found.");
}

void CycleCountScannerViewController::barcodeScanningDidStop() {
  if (auto root = viewIfLoaded()) root->endEditing(true);
}

// --- Typed entry ---

void CycleCountScannerViewController::goButtonTapped() {
  journey("Manually entered serial # and selected go");
  logEvent("QrScanGoClick");
  view()->endEditing(true);
  // The field is cleared before the look-up. The typed text is kept in typedSerial, so
  // giveBackTypedSerial can put it back later.
  const auto typed = textFieldSerialNumber ? textFieldSerialNumber->text().value_or("") : "";
  clearSerialNumberField();
  if (!typed.empty()) {
    serialNo = typed;
    typedSerial = typed;
    lookUpSerialNumber(typed);
  } else {
    showErrorMessage(self(), cycleCountText("EnterSerialNumber", "Enter a Serial #"));
  }
}

void CycleCountScannerViewController::close(ui::UIView&) { clearSerialNumberField(); }

void CycleCountScannerViewController::giveBackTypedSerial(const std::string& serial) {
  // Only the last typed serial is restored, and only into an empty field.
  if (serial != typedSerial || !textFieldSerialNumber) return;
  if (!textFieldSerialNumber->text().value_or("").empty()) return;  // typed anew meanwhile
  textFieldSerialNumber->setText(serial);
  if (closeIconView) closeIconView->setHidden(false);
}

void CycleCountScannerViewController::clearSerialNumberField() {
  if (textFieldSerialNumber) textFieldSerialNumber->setText("");
  // The clear control shows only while there is text to clear.
  if (closeIconView) closeIconView->setHidden(true);
}

// Return is always accepted and does nothing else here.
bool CycleCountScannerViewController::textFieldShouldReturn(ui::UITextField&) { return true; }

bool CycleCountScannerViewController::textFieldShouldChangeCharacters(
    ui::UITextField& textField, ui::NSRange, const std::string& replacement) {
  const auto current = textField.text();
  // A field with no text allows the change and leaves the icon as it is.
  if (!current) return true;
  // The icon follows the text after the edit, trimmed of whitespace. Deleting the last character,
  // or typing only spaces, hides it.
  const auto candidate = trimmingWhitespace(searchTextAfterChange(*current, replacement));
  if (closeIconView) closeIconView->setHidden(candidate.empty());
  return true;
}

// --- Torch ---

void CycleCountScannerViewController::onOrOffFlashLight() {
  logEvent("FlashLightClick");
  toggleFlash();
}

void CycleCountScannerViewController::toggleFlash() {
  // The default video device provides the torch. A device without one shows an error and logs it
  // when the pop-up closes.
  auto device = media::AVCaptureDevice::defaultDevice(media::AVMediaType::video);
  if (!device || !device->hasTorch()) {
    showErrorMessage(self(),
                     cycleCountText("NoFlashErrorMessage", "Your device doesn't have a flash"),
                     [] { journey("Flash not supported in the device"); });
    return;
  }
  const auto somethingWentWrong = [this] {
    showErrorMessage(self(), cycleCountText("SomethingWentWrong", "Something went wrong."));
  };
  // The torch can change only while the device is locked. A failed lock shows the generic error
  // and leaves the torch as it was.
  if (!device->lockForConfiguration()) return somethingWentWrong();
  // The toggle follows the device's own torch mode rather than the icon.
  if (device->torchMode() == media::AVCaptureTorchMode::on) {
    setFlashIcon(false);
    journey("Torch mode off");
    device->setTorchMode(media::AVCaptureTorchMode::off);
  } else {
    setFlashIcon(true);
    journey("Torch mode on");
    // Turns the torch on at full level, 1.0.
    if (!device->setTorchModeOn(1.0f)) somethingWentWrong();
  }
  // Unlocked after either branch. The lock-failure return above never held the lock.
  device->unlockForConfiguration();
}

// --- Office line and hand-over ---

void CycleCountScannerViewController::editEquipmentOffice() {
  journey("Selected change equipment office");
  logEvent("ChangeEquipmentOfficeClick");
  openEquipmentOfficePicker();
}

void CycleCountScannerViewController::prepare(ui::UIStoryboardSegue& segue,
                                              ui::UIResponder* sender) {
  MainViewController::prepare(segue, sender);
  // Only the dashboard segue hands anything over.
  if (segue.identifier() != kHomeSegue) return;
  auto dashboard = std::dynamic_pointer_cast<DashboardViewController>(segue.destination());
  if (!dashboard) return;
  // After 0.5 seconds the dashboard, held weakly, is asked to search for the serial as it stands
  // now. A missing serial is sent as "".
  platform::dispatch::mainQueue().asyncAfter(
      std::chrono::duration<double>(kHandOverDelay),
      [home = std::weak_ptr(dashboard), code = serialNo.value_or("")] {
        auto screen = home.lock();
        if (screen && screen->router) screen->router->showSearchForSerialNumber(*screen, code);
      });
}

void CycleCountScannerViewController::popScreen() {
  // Pops with animation. A screen outside a navigation controller does nothing.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace tallowmere
