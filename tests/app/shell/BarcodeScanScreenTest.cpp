/*
 * Drives the serial-number scanner screen reached from home's barcode criterion. It covers the
 * screen's texts and hidden views, the dimmed camera mask around the scan window, and read or
 * typed codes handed over to the search. It also covers the torch, refused or missing cameras,
 * stopping and restarting the camera, and the navigation bar's colours. Tests write the fake
 * camera's JSON settings before opening the scanner, and a later write still reaches
 * `toggleFlash`. Time moves only through `uitest::advance`, so the half-second hand-overs and the
 * 2.5-second banners are checked against a controlled clock.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "app/scan/SerialNumberScannerViewController.h"
#include "app/search/SearchViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "platform/media/CameraFrames.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/BarContrast.h"
#include "tests/support/CodeImages.h"

namespace tests {
namespace {

namespace media = platform::media;
namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::SearchCriteriaOptions;
using tallowmere::SerialNumberScannerViewController;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class BarcodeScanScreenTest : public HomeTest {
 protected:
  // Resets the shared fake camera frames and capture device so that one test's camera state does
  // not reach the next. The destructor resets the frames again.
  BarcodeScanScreenTest() {
    media::CameraFrames::shared().resetForTesting();
    media::AVCaptureDevice::resetForTesting();
    manager.googleAnalyticServices.set("Both");
  }
  ~BarcodeScanScreenTest() override { media::CameraFrames::shared().resetForTesting(); }

  // The stream truncates the file, so each call replaces all earlier settings; keys not repeated
  // are gone.
  static void cameraSettings(const std::string& json) {
    std::ofstream(media::CameraSettings::file()) << json;
  }
  // Home, then its barcode criterion.
  std::shared_ptr<SerialNumberScannerViewController> openScanner() {
    showHome();
    manager.googleAnalyticServices.set("Both");
    dashboard()->didSelectSearchCriteria("01", SearchCriteriaOptions::barcodeScan);
    settle();
    // Null when the top screen is not the scanner; callers assert on it.
    return std::dynamic_pointer_cast<SerialNumberScannerViewController>(top());
  }
  bool cameraRunning(const SerialNumberScannerViewController& screen) {
    // True once the scanner view has a capture session that reports running; false if `waitFor`
    // gives up first.
    return waitFor([&] {
      return screen.scannerView && screen.scannerView->captureSession &&
             screen.scannerView->captureSession->isRunning();
    });
  }
  // Renders the text as a Code128 image under the test home, shows it to the fake camera, and
  // drains so the read is handled before returning.
  void showCode(const std::string& text) {
    const auto image = home.path() / "code.png";
    ASSERT_TRUE(writeCodeImage(image, "Code128", text));
    media::CameraFrames::shared().show(image);
    uitest::drain();
  }
  std::shared_ptr<tallowmere::SearchViewController> searchScreen() const {
    return std::dynamic_pointer_cast<tallowmere::SearchViewController>(top());
  }
  // A banner counts as shown only while a label with that text is attached to a window.
  static bool bannerShows(const std::string& text) {
    auto label = uitest::findByText(text);
    return label && label->window();
  }
};

TEST_F(BarcodeScanScreenTest, HomeOpensItWithItsTextsAndADimmedCameraAroundTheScanWindow) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto screen = openScanner();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->labelBarcodeScan->text(),
            "Scan the barcode on the item to proceed or manually enter the barcode #");
  EXPECT_EQ(screen->textFieldSerialNumber->placeholder(), "Enter a Barcode #");
  EXPECT_EQ(screen->btnGo->title(ui::UIControl::normal), "Go");
  EXPECT_EQ(screen->labelItemScanned->text(), "01 Item scanned successfully");
  for (const auto& hidden : std::vector<std::shared_ptr<ui::UIView>>{
           screen->labelItemScanned.get(), screen->labelCycleScanOffice.get(),
           screen->labelServiceCenter.get(), screen->labelQuantity.get(),
           screen->imageViewGreenTick.get(), screen->quantityContainerView.get(),
           screen->closeIconView.get()}) {
    EXPECT_TRUE(hidden->isHidden()) << hidden->className();
  }
  // The constraint is held weakly, hence `lock`; its height constant is expected to be 667 / 1.5.
  EXPECT_DOUBLE_EQ(screen->scannerContainerViewHeightLayoutConstraint.lock()->constant(),
                   667 / 1.5);
  EXPECT_TRUE(cameraRunning(*screen));
  EXPECT_EQ(screen->scannerView, screen->barcodeScannerView);
  EXPECT_EQ(screen->scannerView->superview(), screen->scannerContainerView.get());

  // Expected scan window: 250 wide, centred, 80 from the top, and 180 shorter than the top view,
  // as `scanWindow` gives for a phone.
  const auto top = screen->scannerTopView->frame().size;
  const ui::CGRect window{(top.width - 250) / 2, 80, 250, top.height - 180};
  // Two rectangles filled even-odd, the window first and then the whole view, leave the window as
  // a hole in the dimming.
  EXPECT_EQ(screen->maskLayer->fillRule(), ui::CAShapeLayer::FillRule::evenOdd);
  ASSERT_EQ(screen->maskLayer->path().elements().size(), 2u);
  EXPECT_EQ(screen->maskLayer->path().elements()[0].rect, window);
  EXPECT_EQ(screen->maskLayer->path().elements()[1].rect,
            (ui::CGRect{0, 0, top.width, top.height}));
  EXPECT_EQ(screen->scannerView->frame(), (ui::CGRect{0, 0, top.width, top.height}));
  const auto& layers = screen->scannerTopView->subviews();
  ASSERT_EQ(layers.size(), 2u);
  // The first subview carries the mask; the second is the `scan_region` image placed exactly over
  // the window.
  EXPECT_EQ(layers[0]->layer()->mask(), screen->maskLayer);
  EXPECT_EQ(layers[1]->frame(), window);
  EXPECT_EQ(std::static_pointer_cast<ui::UIImageView>(layers[1])->image()->name(), "scan_region");
  EXPECT_EQ(journeyTexts().back(), "QrScan");
  EXPECT_THAT(eventNames(), Contains("QrScanView"));
}

TEST_F(BarcodeScanScreenTest, TheScanWindowIsWiderOnAPadAndKeepsItsMargins) {
  const struct {
    ui::CGSize top;
    bool pad;
    ui::CGRect window;
  } cases[] = {
      {{375, 444}, false, {62.5, 80, 250, 264}},
      {{768, 640}, true, {184, 80, 400, 460}},
      {{1024, 800}, true, {312, 80, 400, 620}},
  };
  // Phone: 250 wide, so x = (375 − 250) / 2 = 62.5 and height = 444 − 180 = 264. Pad: 400 wide, so
  // x = (768 − 400) / 2 = 184 with height 460, and x = 312 with height 620. The y coordinate is
  // always 80.
  for (const auto& c : cases) EXPECT_EQ(tallowmere::scanWindow(c.top, c.pad), c.window);
}

TEST_F(BarcodeScanScreenTest, AReadCodeGoesHomeAtOnceAndTheSearchOpensHalfASecondLater) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto screen = openScanner();
  ASSERT_TRUE(cameraRunning(*screen));
  // A read sets `serialNo` and the success journey line at once.
  showCode("TM0000001");
  EXPECT_EQ(screen->serialNo, "TM0000001");
  EXPECT_EQ(journeyTexts().back(), "QR Scanning - Succeeded With Code TM0000001");
  // At 0.49 s only the dashboard is on the stack, so the scanner has already left; the search
  // appears only once the full 0.5 s has passed.
  uitest::advance(0.49);
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
  uitest::advance(0.01);
  settle();
  auto search = searchScreen();
  ASSERT_TRUE(search) << "the search opens 0.5 s after the hand-over";
  EXPECT_EQ(search->output->searchCriteriaOption, SearchCriteriaOptions::barcodeScan);
  EXPECT_EQ(search->output->searchText, "TM0000001");
}

// A typed code takes two half-second steps. Go clears the field and the scanner stays for 0.49 s,
// then leaves at 0.5 s. The search appears only after another 0.5 s.
TEST_F(BarcodeScanScreenTest, ATypedCodeLeavesHalfASecondAfterGoAndTheSearchHalfASecondLater) {
  auto screen = openScanner();
  ASSERT_TRUE(uitest::typeText(screen->textFieldSerialNumber.get(), "TM0000002"));
  ASSERT_TRUE(uitest::tap(screen->btnGo.get()).reached);
  EXPECT_EQ(screen->textFieldSerialNumber->text().value_or(""), "");
  uitest::advance(0.49);
  EXPECT_EQ(top(), screen);
  uitest::advance(0.01);
  uitest::advance(0.49);
  EXPECT_FALSE(searchScreen());
  uitest::advance(0.01);
  settle();
  auto search = searchScreen();
  ASSERT_TRUE(search);
  EXPECT_EQ(search->output->searchText, "TM0000002");
  EXPECT_EQ(search->output->searchCriteriaOption, SearchCriteriaOptions::barcodeScan);
}

// Go with an empty field shows a banner that is gone by 2.5 s, stays on the scanner and sets no
// `serialNo`. Two spaces count as a code and are kept untrimmed.
TEST_F(BarcodeScanScreenTest, AnEmptyGoAsksForABarcodeAndBlanksAreACode) {
  auto screen = openScanner();
  ASSERT_TRUE(uitest::tap(screen->btnGo.get()).reached);
  uitest::drain();
  EXPECT_TRUE(bannerShows("Enter a Barcode #"));
  uitest::advance(2.5);
  EXPECT_FALSE(bannerShows("Enter a Barcode #"));
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(screen->serialNo);

  ASSERT_TRUE(uitest::typeText(screen->textFieldSerialNumber.get(), "  "));
  ASSERT_TRUE(uitest::tap(screen->btnGo.get()).reached);
  EXPECT_EQ(screen->serialNo, "  ") << "not trimmed";
  EXPECT_EQ(screen->textFieldSerialNumber->text().value_or(""), "");
}

// The close icon shows only while the text has a non-blank character. Typing " " leaves it hidden,
// "T" shows it, and deleting the "T" hides it again. Tapping it clears the field and hides it.
TEST_F(BarcodeScanScreenTest, TheCloseIconFollowsTheTextAndClearsIt) {
  auto screen = openScanner();
  auto field = screen->textFieldSerialNumber.get();
  auto close = screen->closeIconView.get();
  ASSERT_TRUE(uitest::typeText(field, " "));
  EXPECT_TRUE(close->isHidden()) << "blank only";
  ASSERT_TRUE(uitest::typeText(field, "T"));
  EXPECT_FALSE(close->isHidden());
  ASSERT_TRUE(uitest::deleteBackward(field));
  EXPECT_TRUE(close->isHidden());
  ASSERT_TRUE(uitest::typeText(field, "M1"));
  EXPECT_FALSE(close->isHidden());
  ASSERT_TRUE(uitest::tap(close).reached);
  EXPECT_TRUE(close->isHidden());
  EXPECT_EQ(field->text().value_or(""), "");
  // Return is accepted even with the field empty.
  EXPECT_TRUE(screen->textFieldShouldReturn(*field));
}

// The first tap turns the torch on at level 1.0 and leaves the device unlocked. The icon changes
// and its height goes from 30 to 40; the second tap reverses both.
TEST_F(BarcodeScanScreenTest, TheTorchSwitchesAndItsIconFollows) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto screen = openScanner();
  ASSERT_TRUE(uitest::tap(screen->flashImageView.get()).reached);
  auto camera = media::AVCaptureDevice::defaultDevice(media::AVMediaType::video);
  EXPECT_EQ(camera->torchMode(), media::AVCaptureTorchMode::on);
  EXPECT_EQ(camera->torchLevel(), 1.0f);
  EXPECT_FALSE(camera->isLockedForConfiguration());
  EXPECT_EQ(screen->flashImageView->image()->name(), "icon_torch_light_on");
  EXPECT_EQ(screen->flashImageViewHeightLayoutConstraint.lock()->constant(), 40);
  EXPECT_EQ(journeyTexts().back(), "Torch mode on");
  ASSERT_TRUE(uitest::tap(screen->flashImageView.get()).reached);
  EXPECT_EQ(camera->torchMode(), media::AVCaptureTorchMode::off);
  EXPECT_EQ(screen->flashImageView->image()->name(), "icon_torch_light_off");
  EXPECT_EQ(screen->flashImageViewHeightLayoutConstraint.lock()->constant(), 30);
  EXPECT_EQ(journeyTexts().back(), "Torch mode off");
}

// With no torch, the banner appears first and the journey line is logged only after the banner's
// 2.5 s are over.
TEST_F(BarcodeScanScreenTest, WithoutATorchTheBannerComesFirstAndTheJourneyLineAfterIt) {
  cameraSettings(R"({"authorization": "authorized", "torch": false})");
  auto screen = openScanner();
  ASSERT_TRUE(uitest::tap(screen->flashImageView.get()).reached);
  uitest::drain();
  EXPECT_TRUE(bannerShows("Your device doesn't have a flash"));
  EXPECT_THAT(journeyTexts(), Not(Contains("Flash not supported in the device")));
  uitest::advance(2.5);
  EXPECT_FALSE(bannerShows("Your device doesn't have a flash"));
  EXPECT_EQ(journeyTexts().back(), "Flash not supported in the device");

  // Without a camera at all there is no banner, only the line.
  cameraSettings(R"({"authorization": "authorized", "device": false})");
  // With no device at all, `toggleFlash` logs the same line without a banner.
  screen->toggleFlash();
  EXPECT_EQ(journeyTexts().back(), "Flash not supported in the device");
}

// A denied permission shows a banner and creates no capture session. The screen stays up for
// typing and a `PermissionCameraDenied` event is logged.
TEST_F(BarcodeScanScreenTest, RefusedCameraAccessShowsItsMessageAsABanner) {
  cameraSettings(R"({"authorization": "denied"})");
  auto screen = openScanner();
  EXPECT_TRUE(
      waitFor([] { return bannerShows("The user has denied previously to access the camera."); }));
  EXPECT_FALSE(screen->scannerView->captureSession);
  EXPECT_EQ(top(), screen) << "the screen stays for typing";
  EXPECT_THAT(eventNames(), Contains("PermissionCameraDenied"));
}

// With no video device, opening shows an error alert and logs a journey line. Its Ok button
// returns to the dashboard.
TEST_F(BarcodeScanScreenTest, ACameraThatFailsShowsAnErrorWhoseOkLeaves) {
  cameraSettings(R"({"authorization": "authorized", "device": false})");
  auto screen = openScanner();
  auto alert = std::dynamic_pointer_cast<ui::UIAlertController>(uitest::topScreen());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Error");
  EXPECT_EQ(alert->message(), "The device doesn't have a video capturing support.");
  EXPECT_EQ(journeyTexts().back(), "Barcode Scanning - Error in Scanning Barcode.");
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  settle();
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
}

TEST_F(BarcodeScanScreenTest, LeavingStopsTheCameraAndComingBackRestartsTheSameView) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto screen = openScanner();
  ASSERT_TRUE(cameraRunning(*screen));
  const auto scanner = screen->scannerView;
  // Covering the scanner with another screen stops its session. Popping back restarts it on the
  // same scanner view object, and `goBack` stops it again.
  navigation()->pushViewController(std::make_shared<ui::UIViewController>(), false);
  settle();
  EXPECT_FALSE(scanner->captureSession->isRunning());
  navigation()->popViewController(false);
  settle();
  EXPECT_EQ(screen->scannerView, scanner);
  EXPECT_TRUE(cameraRunning(*screen));

  screen->goBack();
  settle();
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
  EXPECT_FALSE(scanner->captureSession->isRunning());
}

// The bar is tinted black under a white title on the scanner, and the tint is cleared once home is
// shown again.
TEST_F(BarcodeScanScreenTest, TheBarTurnsDarkUnderTheWhiteTitleAndLightAgainAtHome) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto screen = openScanner();
  ASSERT_TRUE(screen);
  const auto& bar = *navigation()->navigationBar();
  ASSERT_TRUE(bar.barTintColor());
  EXPECT_EQ(*bar.barTintColor(), ui::UIColor::black());
  const auto title = uitest::findByText(" Scan a Barcode #");
  ASSERT_TRUE(title);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::UILabel>(title)->textColor(), ui::UIColor::white());

  screen->goBack();
  settle();
  EXPECT_FALSE(navigation()->navigationBar()->barTintColor());
}

TEST_F(BarcodeScanScreenTest, HomeAndTheSearchShowTheirTitleAndIconsOnTheBarAfterTheScanner) {
  cameraSettings(R"({"authorization": "authorized"})");
  // Lays out the window and returns what `unseenOnBar` reports for a snapshot of the bar; empty
  // means nothing is reported.
  const auto unseen = [this] {
    window->layoutIfNeeded();
    return unseenOnBar(*window, *navigation()->navigationBar(), home.path() / "bar.png");
  };
  struct Walk {
    const char* to;
    std::function<void(SerialNumberScannerViewController&)> go;
  } walks[] = {
      {"home, by the back button", [](auto& screen) { screen.goBack(); }},
      {"home, with the code read", [this](auto&) { showCode("TM0000001"); }},
  };
  // Each walk reopens the scanner and checks the bar three times: on the scanner, 0.1 s after
  // leaving, and after settling.
  for (const auto& walk : walks) {
    auto screen = openScanner();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(cameraRunning(*screen));
    EXPECT_THAT(unseen(), IsEmpty()) << "the scanner";
    walk.go(*screen);
    uitest::advance(0.1);
    EXPECT_EQ(top(), dashboard()) << walk.to;
    EXPECT_THAT(unseen(), IsEmpty()) << "at once on " << walk.to;
    settle();
    EXPECT_THAT(unseen(), IsEmpty()) << walk.to;
  }
  // The second walk's read code leaves the search on top once settled, so the bar is checked there
  // last.
  ASSERT_TRUE(searchScreen()) << "the read code's search";
  EXPECT_THAT(unseen(), IsEmpty()) << "the search";
}

}  // namespace
}  // namespace tests
