#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/scan/BarcodeScannerView.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"

namespace platform::ui {
class CAShapeLayer;
class NibBuilder;
class NSLayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// The scan window over the camera picture: `windowWidth` wide (400 pt on a pad, 250 pt on a
// phone), centred, from 80 pt below the top of the top view to 100 pt above its bottom.
platform::ui::CGRect scanWindow(platform::ui::CGSize topView, bool isPad);

// The barcode scan screen: reads a unit's barcode with the camera, or takes it typed, and goes
// back home, where the search for it opens.
class SerialNumberScannerViewController : public MainViewController,
                                          public BarcodeScannerViewDelegate,
                                          public platform::ui::UITextFieldDelegate {
 public:
  // The scene "SerialNumberScannerViewController" of the storyboard "TabBar", with its way back
  // home "moveToDashboard"; a plain controller when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override {
    return "Tallowmere.SerialNumberScannerViewController";
  }
  static void layout(platform::ui::NibBuilder& nib, SerialNumberScannerViewController& screen);

  std::shared_ptr<platform::ui::CAShapeLayer> maskLayer;
  Outlet<platform::ui::UIView> scannerContainerView;
  Outlet<platform::ui::UIView> scannerTopView;
  Outlet<platform::ui::UIButton> btnGo;
  Outlet<platform::ui::UIImageView> flashImageView;
  Outlet<platform::ui::UIImageView> imageViewGreenTick;
  Outlet<platform::ui::UILabel> labelBarcodeScan;
  Outlet<platform::ui::UILabel> labelItemScanned;
  Outlet<platform::ui::UILabel> labelCycleScanOffice;
  Outlet<platform::ui::UILabel> labelServiceCenter;
  Outlet<platform::ui::UILabel> labelQuantity;
  Outlet<platform::ui::UITextField> textFieldSerialNumber;
  Outlet<platform::ui::UIView> quantityContainerView;
  Outlet<platform::ui::UIButton> resetMultipleScanning;
  std::weak_ptr<platform::ui::NSLayoutConstraint> resetScanWidthLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> resetScanLeadingScanLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> scannerContainerViewHeightLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> flashImageViewHeightLayoutConstraint;
  std::shared_ptr<BarcodeScannerView> scannerView;
  std::shared_ptr<BarcodeScannerView> barcodeScannerView;
  std::optional<std::string> serialNo;
  Outlet<platform::ui::UIImageView> closeIconView;

  SerialNumberScannerViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool usesLightBar() const override { return true; }
  void viewDidAppear(bool animated) override;
  // Leaving the screen stops the camera.
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void prepare(platform::ui::UIStoryboardSegue& segue, platform::ui::UIResponder* sender) override;
  void goBack() override;

  // Actions.
  void goButtonTapped();
  void flashOnOffTapped() { toggleFlash(); }
  void toggleFlash();
  void close(platform::ui::UIView& tapped);

  // Text field.
  bool textFieldShouldReturn(platform::ui::UITextField& textField) override;
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;

  // Camera view.
  void barcodeScanningPermissionDenied(const std::string& message) override;
  void barcodeScanningDidFail(const std::string& message) override;
  void barcodeScanningSucceeded(const std::optional<std::string>& code) override;
  void barcodeScanningDidStop() override;

 private:
  std::shared_ptr<SerialNumberScannerViewController> self();
  void startScanner();
  void showTorchIcon(bool on);
  void popScreen();
};

// The navigation controller the scan screen can be shown in; it only logs memory warnings.
class SerialNumberScannerNavigationController : public platform::ui::UINavigationController {
 public:
  using UINavigationController::UINavigationController;
  std::string_view className() const override {
    return "Tallowmere.SerialNumberScannerNavigationController";
  }
  void didReceiveMemoryWarning() override;
};

}  // namespace tallowmere
