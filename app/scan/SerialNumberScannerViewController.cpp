/*
 * Drives the serial-number scan screen. When the screen appears it mounts a barcode scanner, or
 * restarts one it already has. A code arrives either from the scanner's delegate calls or from the
 * typed field and the Go button; either way it goes into serialNo and the moveToDashboard segue
 * runs. prepare then hands the code to the dashboard's router half a second later. Scanner
 * failures show an alert whose action pops the screen, and leaving the screen stops the session. A
 * torch toggle and memory-warning logging complete the screen.
 */
#include "app/scan/SerialNumberScannerViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/scan/ScanWindowOverlay.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/Presenters.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureDevice.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStoryboardSegue.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {

namespace media = platform::media;
namespace ui = platform::ui;

namespace {

constexpr const char* kScreenName = "QrScan";
constexpr const char* kHomeSegue = "moveToDashboard";
constexpr const char* kNoFlashLine = "Flash not supported in the device";
constexpr double kHandOverDelay = 0.5;

std::string text(const char* key, const char* english) {
  return CoreDataManager::shared().localizedText(key, english);
}
void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

bool isBlank(std::string_view candidate) {
  return candidate.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

}  // namespace

// Centres a window 250 pt wide, or 400 when isPad holds, 80 pt from the top and ending 100 pt
// above the bottom. For a 375 by 600 top view on a phone this gives x 62.5, y 80, 250 by 420.
ui::CGRect scanWindow(ui::CGSize topView, bool isPad) {
  const ui::CGFloat width = isPad ? 400 : 250;
  return {topView.width / 2 - width / 2, 80, width, topView.height - 180};
}

// The mask layer is made with the screen and passed to the overlay when the scanner is first
// mounted.
SerialNumberScannerViewController::SerialNumberScannerViewController()
    : maskLayer(std::make_shared<ui::CAShapeLayer>()) {}

std::shared_ptr<ui::UIViewController> SerialNumberScannerViewController::instantiate() {
  // The segue is registered once per process, before the first scene is built, whichever caller
  // comes first.
  static std::once_flag registered;
  std::call_once(registered, [] {
    ui::UIStoryboard::registerSegue(kTabBarStoryboard, "SerialNumberScannerViewController",
                                    kHomeSegue,
                                    ui::UIStoryboard::Segue::unwind<DashboardViewController>());
  });
  return instantiateSceneOrPlain<SerialNumberScannerViewController>(
      kTabBarStoryboard, "SerialNumberScannerViewController",
      std::function<void(ui::NibBuilder&, SerialNumberScannerViewController&)>(layout));
}

std::shared_ptr<SerialNumberScannerViewController> SerialNumberScannerViewController::self() {
  return std::static_pointer_cast<SerialNumberScannerViewController>(sharedController());
}

void SerialNumberScannerViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  if (auto height = scannerContainerViewHeightLayoutConstraint.lock()) {
    // For example, a 900 pt screen gives a 600 pt container on a phone and 562.5 pt when isPad
    // holds.
    height->setConstant(Utils::screenHeight() / (Utils::isPad() ? 1.6 : 1.5));
  }
  // The count labels, green tick and quantity box stay hidden on this screen.
  for (const auto& label : {labelCycleScanOffice.get(), labelServiceCenter.get(),
                            labelItemScanned.get(), labelQuantity.get()}) {
    if (label) label->setHidden(true);
  }
  if (imageViewGreenTick) imageViewGreenTick->setHidden(true);
  if (quantityContainerView) quantityContainerView->setHidden(true);

  if (auto field = textFieldSerialNumber.get()) {
    const auto height = field->bounds().size.height;
    // The empty side views act as padding: 10 pt before the text and 30 pt after it.
    field->setLeftView(std::make_shared<ui::UIView>(ui::CGRect(0, 0, 10, height)));
    field->setLeftViewMode(ui::UITextField::ViewMode::always);
    field->setRightView(std::make_shared<ui::UIView>(ui::CGRect(0, 0, 30, height)));
    field->setRightViewMode(ui::UITextField::ViewMode::always);
    field->layer()->setCornerRadius(5);
    field->setDelegate(self());
    field->setPlaceholder(text("HomeBarcodeScanHint", "Enter a Barcode #"));
  }
  if (auto icon = closeIconView.get()) {
    icon->setHidden(true);
    std::weak_ptr<SerialNumberScannerViewController> weak = self();
    // The handler holds the screen weakly and clears the field only when both the screen and the
    // tapped view still exist.
    addTapGesture(*icon, weak, [weak](ui::UIGestureRecognizer& tap) {
      auto screen = weak.lock();
      if (auto tapped = tap.view(); screen && tapped) screen->close(*tapped);
    });
  }
  if (labelBarcodeScan) {
    labelBarcodeScan->setText(
        text("HomeBarcodeSacnDetails",
             "Scan the barcode on the item to proceed or manually enter the barcode #"));
  }
  if (labelItemScanned) {
    labelItemScanned->setText("01 " + text("ItemScannedSuccessfully", "Item scanned successfully"));
  }
  if (btnGo) btnGo->setTitle(text("GO", "Go"), ui::UIControl::normal);
}

void SerialNumberScannerViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  std::weak_ptr<SerialNumberScannerViewController> weak = self();
  // The navigation bar is set up one main-queue turn later, and only if the screen still exists
  // then.
  platform::dispatch::mainQueue().async([weak] {
    if (auto screen = weak.lock()) {
      screen->setupNavigationBar(text("HomeBarcodeScanTitle", " Scan a Barcode #"), true, true);
    }
  });
}

void SerialNumberScannerViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  AnalyticsService::shared().logScreenView(kScreenName);
  journey(kScreenName);
  startScanner();
}

// The first call mounts the scanner; later calls only restart the stopped session, on the next
// main-queue turn. Nothing happens when either the container or the top view is missing.
void SerialNumberScannerViewController::startScanner() {
  if (scannerView) {
    platform::dispatch::mainQueue().async([scanner = std::weak_ptr(scannerView)] {
      auto view = scanner.lock();
      if (view && view->captureSession) view->captureSession->startRunning();
    });
    return;
  }
  if (!scannerContainerView || !scannerTopView) return;
  auto scanner =
      mountScanner(*scannerContainerView, *scannerTopView, maskLayer,
                   scanWindow(scannerTopView->frame().size, Utils::isPad()), self(), "170");
  scannerView = scanner;
  barcodeScannerView = scanner;
  if (flashImageView) flashImageView->setTintColor(ui::UIColor::white());
  if (btnGo) btnGo->layer()->setCornerRadius(3);
}

void SerialNumberScannerViewController::viewWillDisappear(bool animated) {
  MainViewController::viewWillDisappear(animated);
  // Stopping here pairs with the restart in startScanner when the screen appears again.
  if (scannerView && scannerView->captureSession) scannerView->captureSession->stopRunning();
}

// The height is 30 pt off or 40 pt on, plus 20 pt when isPad holds, so the on state is 60 pt
// there. The constraint keeps it for later layouts, and the frame changes it at once.
void SerialNumberScannerViewController::showTorchIcon(bool on) {
  if (flashImageView) {
    flashImageView->setImage(
        ui::UIImage::named(on ? "icon_torch_light_on" : "icon_torch_light_off"));
  }
  const ui::CGFloat height = (on ? 40 : 30) + (Utils::isPad() ? 20 : 0);
  if (auto constraint = flashImageViewHeightLayoutConstraint.lock())
    constraint->setConstant(height);
  if (flashImageView) {
    auto frame = flashImageView->frame();
    frame.size.height = height;
    flashImageView->setFrame(frame);
  }
}

void SerialNumberScannerViewController::popScreen() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// --- Camera view ---

void SerialNumberScannerViewController::barcodeScanningPermissionDenied(
    const std::string& message) {
  // Everything moves to the main queue because this call can come from the permission answer's
  // queue. Dismissing the message restarts the session only if one exists.
  std::weak_ptr<SerialNumberScannerViewController> weak = self();
  platform::dispatch::mainQueue().async([weak, message] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->view()->endEditing(true);
    screen->showTorchIcon(false);
    showErrorMessage(screen, message, [weak] {
      auto screen = weak.lock();
      if (screen && screen->scannerView && screen->scannerView->captureSession) {
        screen->scannerView->captureSession->startRunning();
      }
    });
  });
}

// Reached for set-up failures and for reads without a code. The torch icon resets at once; the
// alert comes on the main queue and its action pops the screen.
void SerialNumberScannerViewController::barcodeScanningDidFail(const std::string& message) {
  showTorchIcon(false);
  std::weak_ptr<SerialNumberScannerViewController> weak = self();
  platform::dispatch::mainQueue().async([weak, message] {
    auto screen = weak.lock();
    if (!screen) return;
    corvina::CorvinaLogManager::shared().logSystemDiagnosis(
        screen->className(), "Error in Scanning Barcode", "262", "qrScanningDidFail");
    showAlert(screen, "Error", message, [weak](ui::UIAlertAction&) {
      if (auto screen = weak.lock()) screen->popScreen();
    });
  });
  journey("Barcode Scanning - Error in Scanning Barcode.");
}

void SerialNumberScannerViewController::barcodeScanningSucceeded(
    const std::optional<std::string>& code) {
  showTorchIcon(false);
  if (code) {
    // serialNo is set before performSegue because prepare reads it to hand the code on.
    serialNo = code;
    performSegue(kHomeSegue, this);
    journey("QR Scanning - Succeeded With Code " + *code);
  } else {
    std::weak_ptr<SerialNumberScannerViewController> weak = self();
    showAlert(self(), text("Error", "Error"),
              text("SerialNoCouldNotBeFound", "Serial # couldn't be found."),
              [weak](ui::UIAlertAction&) {
                if (auto screen = weak.lock()) screen->popScreen();
              });
    journey("QR Scanning - Serial No couldn't be found.");
  }
  if (auto root = viewIfLoaded()) root->endEditing(true);
}

// Called before the outcome of a read, so the keyboard and torch icon reset even when the read
// then fails.
void SerialNumberScannerViewController::barcodeScanningDidStop() {
  if (auto root = viewIfLoaded()) root->endEditing(true);
  showTorchIcon(false);
}

// --- Typed entry ---

void SerialNumberScannerViewController::goButtonTapped() {
  view()->endEditing(true);
  // A missing field and a field with no text both count as empty.
  const std::string typed = textFieldSerialNumber ? textFieldSerialNumber->text().value_or("") : "";
  if (!typed.empty()) {
    serialNo = typed;
    std::weak_ptr<SerialNumberScannerViewController> weak = self();
    // A typed code reaches the segue half a second later, and prepare waits another half second
    // before the dashboard gets it.
    platform::dispatch::mainQueue().asyncAfter(std::chrono::duration<double>(kHandOverDelay),
                                               [weak] {
                                                 if (auto screen = weak.lock()) {
                                                   screen->performSegue(kHomeSegue, screen.get());
                                                 }
                                               });
  } else {
    showErrorMessage(self(), text("EnterBarcode", "Enter a Barcode #"));
  }
  // The field is cleared in both branches, after the code has been copied out.
  if (textFieldSerialNumber) textFieldSerialNumber->setText("");
}

void SerialNumberScannerViewController::close(ui::UIView& tapped) {
  tapped.setHidden(true);
  if (textFieldSerialNumber) textFieldSerialNumber->setText("");
}

bool SerialNumberScannerViewController::textFieldShouldReturn(ui::UITextField&) { return true; }

bool SerialNumberScannerViewController::textFieldShouldChangeCharacters(
    ui::UITextField& textField, ui::NSRange, const std::string& replacement) {
  // Estimates the text after the edit, only to decide whether the close icon shows. A replacement
  // is appended at the end; an empty one, a deletion, drops the last character, counted in UTF-8
  // characters rather than bytes. The range is not used, and the edit is always allowed.
  std::string candidate = textField.text().value_or("");
  if (!replacement.empty()) {
    candidate += replacement;
  } else if (const auto count = ui::utf8::characterCount(candidate); count > 0) {
    candidate = std::string(ui::utf8::slice(candidate, 0, count - 1));
  }
  // Blank means only whitespace: two spaces hide the icon, while a space followed by a letter
  // shows it.
  if (closeIconView) closeIconView->setHidden(isBlank(candidate));
  return true;
}

// --- Torch ---

void SerialNumberScannerViewController::toggleFlash() {
  auto device = media::AVCaptureDevice::defaultDevice(media::AVMediaType::video);
  if (!device) {
    journey(kNoFlashLine);
    return;
  }
  if (!device->hasTorch()) {
    showErrorMessage(self(), text("NoFlashErrorMessage", "Your device doesn't have a flash"),
                     [] { journey(kNoFlashLine); });
    return;
  }
  const auto somethingWentWrong = [this] {
    showErrorMessage(self(), text("SomethingWentWrong", "Something went wrong."));
  };
  // If the configuration lock fails, nothing changes and only the generic message shows.
  if (!device->lockForConfiguration()) return somethingWentWrong();
  // The icon changes before the device, so it shows the requested state even when switching the
  // torch on then fails.
  if (device->torchMode() == media::AVCaptureTorchMode::on) {
    showTorchIcon(false);
    journey("Torch mode off");
    device->setTorchMode(media::AVCaptureTorchMode::off);
  } else {
    showTorchIcon(true);
    journey("Torch mode on");
    if (!device->setTorchModeOn(1.0f)) somethingWentWrong();
  }
  // The lock is released on both branches, including after a failed switch-on.
  device->unlockForConfiguration();
}

// --- Leaving ---

void SerialNumberScannerViewController::prepare(ui::UIStoryboardSegue& segue,
                                                ui::UIResponder* sender) {
  MainViewController::prepare(segue, sender);
  // Only the home segue with a code set passes the code on; other segues get just the base
  // handling.
  if (segue.identifier() != kHomeSegue || !serialNo) return;
  auto dashboard = std::dynamic_pointer_cast<DashboardViewController>(segue.destination());
  if (!dashboard) return;
  // The weak pointer drops the hand-over if the dashboard is gone by then. The code is copied, so
  // later changes to serialNo do not reach it.
  platform::dispatch::mainQueue().asyncAfter(std::chrono::duration<double>(kHandOverDelay),
                                             [weak = std::weak_ptr(dashboard), code = *serialNo] {
                                               auto home = weak.lock();
                                               if (home && home->router)
                                                 home->router->showSearchForBarcode(*home, code);
                                             });
}

void SerialNumberScannerViewController::goBack() {
  // Any selected tab item is cleared before the pop.
  if (tabBar && tabBar->selectedItem()) tabBar->setSelectedItem(nullptr);
  popScreen();
}

void SerialNumberScannerViewController::didReceiveMemoryWarning() {
  // The base screen's own entries would name its line, not this screen's.
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "121");
}

void SerialNumberScannerNavigationController::didReceiveMemoryWarning() {
  UINavigationController::didReceiveMemoryWarning();
  // Logs under the navigation controller's own class name and line.
  logMemoryWarning(className(), "18");
}

}  // namespace tallowmere
