#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/cyclecount/CycleCountDelegates.h"
#include "app/model/EquipmentOffice.h"
#include "app/scan/BarcodeScannerView.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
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

class BorderedButton;
class RoundedSegmentedControl;
class ScanUniqueMatchDetailsViewController;
struct LoginDetails;

// The scan window of the cycle count over the camera picture, by device and screen height.
platform::ui::CGRect cycleCountScanWindow(platform::ui::CGSize topView, bool isPad,
                                          platform::ui::CGFloat screenHeight);
// The height of the camera picture for the screen.
platform::ui::CGFloat cycleCountCameraHeight(platform::ui::CGFloat screenHeight, bool isPad);

// The cycle count: units read by the camera or typed are looked up and counted against the
// equipment office, one at a time (single scan) or gathered into a list that is submitted at
// once (multiple scan).
class CycleCountScannerViewController : public MainViewController,
                                        public BarcodeScannerViewDelegate,
                                        public platform::ui::UITextFieldDelegate,
                                        public MultipleMatchListDelegate,
                                        public MultipleScanDelegate {
 public:
  using Office = EquipmentOffice::EquipmentList;
  using Groups = std::vector<MultipleCycleCountEquipmentDetails>;

  // The scene "CycleCountScannerViewController" of the storyboard "TabBar"; a plain controller
  // when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, CycleCountScannerViewController& screen);
  std::string_view className() const override {
    return "Tallowmere.CycleCountScannerViewController";
  }

  CycleCountScannerViewController();
  // Stops the camera before the screen goes.
  ~CycleCountScannerViewController() override;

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
  std::weak_ptr<platform::ui::NSLayoutConstraint> flashImageViewHeightLayoutConstraint;
  std::shared_ptr<BarcodeScannerView> scannerView;
  std::optional<std::string> serialNo;
  // The serial typed for the look-up under way; empty for a scanned one.
  std::string typedSerial;
  Groups multipleCycleCountDetailsArray;
  std::shared_ptr<platform::operations::ProcedureQueue> procedureQueue;
  Outlet<platform::ui::UIButton> resetMultipleScanning;
  Outlet<RoundedSegmentedControl> segmentControl;
  Outlet<BorderedButton> btnFinishScan;
  std::weak_ptr<platform::ui::NSLayoutConstraint> resetScanWidthLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> resetScanLeadingScanLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> finishScanButtonHeightLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> scannerContainerViewHeightLayoutConstraint;
  std::shared_ptr<BarcodeScannerView> barcodeScannerView;
  int sagmentControlIndex = 0;
  bool resetData = true;
  bool isScanningStoped = false;
  bool isFirstTimeLoad = true;
  bool checkSelectedOfficeOnBack = false;
  Outlet<platform::ui::UIView> equipmentOfficeContainerView;
  Outlet<platform::ui::UILabel> lblEquipmentOffice;
  Outlet<platform::ui::UIImageView> editImageView;
  Outlet<platform::ui::UIButton> btnEditEquipmentOffice;
  std::weak_ptr<platform::ui::NSLayoutConstraint> sagmentControlHeightLayoutConstraint;
  Outlet<platform::ui::UIImageView> closeIconView;
  std::vector<Office> equipmentOfficeList;
  std::optional<Office> selectedEquipmentOffice;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool usesLightBar() const override { return true; }
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void prepare(platform::ui::UIStoryboardSegue& segue, platform::ui::UIResponder* sender) override;

  // --- The screen: camera, typed entry, torch ---
  void goButtonTapped();
  void onOrOffFlashLight();
  void toggleFlash();
  void editEquipmentOffice();
  void close(platform::ui::UIView& tapped);
  // Empties the serial number field and hides its clear control.
  void clearSerialNumberField();
  // A typed serial whose look-up got no answer goes back into the field, to be sent again.
  void giveBackTypedSerial(const std::string& serial);
  void setupScanner();
  void resumeScanning();
  void setFlashIcon(bool on);
  void showCountViews();
  void hideCountViews();
  void restoreScanView();
  // Stops the capture session and tells the delegate (this screen).
  void stopScanning();

  bool textFieldShouldReturn(platform::ui::UITextField& textField) override;
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;

  void barcodeScanningPermissionDenied(const std::string& message) override;
  void barcodeScanningDidFail(const std::string& message) override;
  void barcodeScanningSucceeded(const std::optional<std::string>& code) override;
  void barcodeScanningDidStop() override;

  // --- Look-ups and the equipment office ---
  void lookUpSerialNumber(const std::string& serial);
  void handleLookUpResult(const std::string& serial, const platform::json::Value& json, int status);
  void resumeAfterLookUp();
  // The count screen of the one unit found, once pushed; nullptr when it could not open.
  std::shared_ptr<ScanUniqueMatchDetailsViewController> openUniqueMatchDetails();
  void openMultipleMatchList(const std::string& serial, const Groups& groups);
  void showNoInternetAlert();
  void fetchEquipmentOffices();
  void handleEquipmentOfficeResult(const platform::json::Value& json, int status);
  void loadSavedEquipmentOffice();
  void selectEquipmentOffice(const Office& office);
  void clearSavedEquipmentOffice();
  void showOfficeMappingAlert(const LoginDetails& user, const std::string& serviceCenter,
                              bool fromOfficeAnswer = true);
  void openEquipmentOfficePicker();

  // --- Single and multiple scan ---
  void segmentValueChanged();
  void resetMultipleScan();
  void finishScanButtonTapped();
  void goBack() override;
  void restoreScanMode();
  void resetMultipleScanViews();
  void clearScanData();
  void addScannedItem(const std::string& serial, const Groups& groups);
  void appendToMultipleScan(const std::string& serial, const Groups& groups);
  void openMultipleScanSummary();
  void itemSelected(const std::string& barcode, const CycleCountUnit& equipmentDetails) override;
  void clearMultipleScan() override;

 private:
  enum class ResetCaller { resetButton, singleScan, backButton };

  std::shared_ptr<CycleCountScannerViewController> self();
  std::weak_ptr<CycleCountScannerViewController> weak() { return self(); }
  void startRunningInBackground();
  // Every stop of this screen's camera goes through here, so a start still on its way stays off.
  void stopCamera();
  void showOfficeLabels(bool shown);
  void showMultipleScanButtons(bool shown);
  void updateScannedCount(const std::string& english);
  // A new scan (or one without groups) starts a group of its own for the unit.
  void appendUnitToFirstGroup(const std::string& serial, const CycleCountUnit& unit, bool newScan);
  // Stops the camera while the question is open; the answers start it again (or leave).
  void confirmResetMultipleScan(ResetCaller caller);
  void resumeAfterQuestion();
  void resumeWhenServiceAlertIsGone();
  bool isFrontScreen(const std::shared_ptr<platform::ui::UIViewController>& top);
  void popScreen();
  bool showsMultipleScan() const;
  // True once the office answer came in (whatever it said): an office chosen later starts the
  // camera at the next appearance.
  bool officeStepDone_ = false;
  bool resetQuestionOpen_ = false;
  // Opened by a start and shut by a stop, under one lock: a background start that comes after a
  // stop leaves the camera off.
  struct CameraGate {
    std::mutex mutex;
    bool open = false;
  };
  std::shared_ptr<CameraGate> cameraGate_ = std::make_shared<CameraGate>();
};

}  // namespace tallowmere
