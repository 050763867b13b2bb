/*
 * Builds the speed-test screen from the framework storyboard, wraps it for the host, fills its
 * labels and buttons with the host's texts and screen-relative fonts, and starts the run as the
 * view loads. Reachability, app foreground notifications and the back button lead into the same
 * cancel and failure paths the run code uses. Server and location texts sit behind textsMutex_
 * because client and location callbacks set them, and callbacks reach the screen through weak
 * pointers so they lapse once it is freed.
 */
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"

#include <mutex>

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/NetworkSpeed/CorvinaNavigationController.h"
#include "corvina/NetworkSpeed/HostTexts.h"
#include "corvina/NetworkSpeed/SpeedTestColours.h"
#include "corvina/Utility/LocationManager.h"
#include "corvina/Utility/Utility.h"
#include "corvina/Utility/ViewHelpers.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UIStoryboard.h"

namespace corvina {

namespace ui = platform::ui;

namespace {

// Title and unit of a speed title in the slate of both, the word bold.
ui::NSAttributedString styledTitle(const std::string& title, const std::string& word,
                                   const std::string& unit) {
  // The named face at 16, or the system font at 16 when the name is unavailable.
  const auto font = [](std::string_view name) {
    return ui::UIFont::named(name, FontConstants::FONT_SIZE_16)
        .value_or(ui::UIFont::systemFont(FontConstants::FONT_SIZE_16));
  };
  ui::NSAttributedString styled(title);
  // Styles the first match of `part` in slate with the given face; an empty or absent part changes
  // nothing, e.g. "Download Mbps" gets a bold "Download" and a regular "Mbps".
  const auto style = [&](const std::string& part, std::string_view fontName) {
    const auto range = styled.rangeOf(part);
    if (part.empty() || range.location == ui::NSRange::notFound) return;
    styled.addAttributes({.foregroundColor = kTitleSlate, .font = font(fontName)}, range);
  };
  style(word, FontConstants::HELVETICA_BOLD);
  style(unit, FontConstants::HELVETICA_REGULAR);
  return styled;
}

// The label's own face at the size relative to the screen, over all of its text.
void scaleFont(ui::UILabel& label, double size) {
  // The scaled face goes on the label and across its whole attributed text, so every range ends up
  // in this one face and size.
  const auto font = getRelativeFont(label.font(), size);
  label.setFont(font);
  if (auto styled = label.attributedText()) {
    styled->addAttributes({.font = font}, {0, styled->length()});
    label.setAttributedText(styled);
  }
}

void scaleFont(const std::shared_ptr<ui::UIButton>& button, double size) {
  // Does nothing for a missing button or title label.
  if (button && button->titleLabel())
    button->titleLabel()->setFont(getRelativeFont(button->titleLabel()->font(), size));
}

void setButtonTitle(const std::shared_ptr<ui::UIButton>& button, const std::string& title) {
  button->setTitle(title, ui::UIControl::normal);
}

}  // namespace

std::shared_ptr<ui::UIViewController> NetworkSpeedViewController::get() {
  registerScene();
  // Registers the scene first, then instantiates it; anything other than this screen is replaced
  // by an empty plain view controller, so the caller never receives null.
  auto screen = ui::UIStoryboard::named(std::string(Storyboard))->instantiateViewController(name);
  if (std::dynamic_pointer_cast<NetworkSpeedViewController>(screen)) return screen;
  return std::make_shared<ui::UIViewController>();
}

void CorvinaManager::getRootViewController(const RootViewControllerCompletion& completion) {
  NetworkSpeedViewController::registerScene();
  auto screen = ui::UIStoryboard::named(std::string(Storyboard))
                    ->instantiate<NetworkSpeedViewController>(NetworkSpeedViewController::name);
  // If the scene cannot be made, the completion is never called; otherwise it gets a navigation
  // controller with its bar shown, presented over full screen, the screen and no error.
  if (!screen) return;
  auto navigation = std::make_shared<CorvinaNavigationController>(screen);
  navigation->setNavigationBarHidden(false);
  navigation->setModalPresentationStyle(
      ui::UIViewController::ModalPresentationStyle::overFullScreen);
  if (completion) completion(navigation, screen, std::nullopt);
}

void NetworkSpeedViewController::connect(std::shared_ptr<ui::UIButton>& outlet,
                                         std::shared_ptr<ui::UIButton> button) {
  // The corner radius is half the frame height at connect time, e.g. 44 gives 22, so the frame
  // must already be final.
  button->layer()->setCornerRadius(button->frame().height() / 2);
  button->layer()->setBorderWidth(1);
  outlet = std::move(button);
}

NetworkSpeedViewController::~NetworkSpeedViewController() {
  platform::console::print("deinit");
  // Removes the observers registered in viewDidLoad with this as their token.
  platform::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<NetworkSpeedViewController> NetworkSpeedViewController::sharedScreen() {
  return std::static_pointer_cast<NetworkSpeedViewController>(sharedController());
}

std::weak_ptr<NetworkSpeedViewController> NetworkSpeedViewController::weakScreen() {
  // The weak handle that asynchronous callbacks capture so they do not extend the screen's life.
  return sharedScreen();
}

std::optional<std::string> NetworkSpeedViewController::carrierName() const {
  const auto providers =
      platform::net::TelephonyNetworkInfo::shared().serviceSubscriberCellularProviders();
  // No cellular provider, or an empty list, gives no carrier; otherwise the first entry's carrier
  // name is taken.
  if (!providers || providers->empty()) return std::nullopt;
  return providers->front().second.carrierName;
}

std::string NetworkSpeedViewController::deviceLocation() const {
  // Location and server texts are read and written only under textsMutex_, since location and
  // client callbacks set them.
  std::lock_guard lock(textsMutex_);
  return deviceLocation_;
}

void NetworkSpeedViewController::setDeviceLocation(std::string location) {
  std::lock_guard lock(textsMutex_);
  deviceLocation_ = std::move(location);
}

std::string NetworkSpeedViewController::serverAddress() const {
  std::lock_guard lock(textsMutex_);
  return serverAddress_;
}

std::string NetworkSpeedViewController::serverName() const {
  std::lock_guard lock(textsMutex_);
  return serverName_;
}

void NetworkSpeedViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  netConnection.startMonitoring();
  netConnection.setDelegate(sharedScreen());

  // Each border matches its button: the cancel button's title colour, each report button's
  // background, and alert red for test again.
  buttonCancelTest->layer()->setBorderColor(buttonCancelTest->titleLabel()->textColor());
  for (const auto* button : {&buttonSendReport, &buttonSendReportWithFailure}) {
    if (const auto background = (*button)->backgroundColor())
      (*button)->layer()->setBorderColor(*background);
  }
  buttonStartAgain->layer()->setBorderColor(kAlertRed);
  // The back icon keeps its own colours rather than taking the bar's tint.
  if (const auto& image = buttonBack->image())
    buttonBack->setImage(image->withRenderingMode(ui::UIImage::RenderingMode::alwaysOriginal));

  // Texts come before setDynamicFont, which rescales the faces those texts carry, including the
  // attributed titles.
  setLabels();
  setButtons();
  setDynamicFont();
  // On a pad the figures sit a sixth of the screen width apart, e.g. 1024 points gives about 171;
  // elsewhere 20.
  downloadAndUploadMbpsStackView->setSpacing(IS_IPAD() ? SCREEN_WIDTH() / 6 : 20);
  setTitle(textOf(hostTexts(), "TestNetworkSpeedNavTitle", "Test Network Speed"));
  isNetworkTestInProgress = true;
  // Start state: report-on-failure button and results hidden, gathering panel shown, and the run
  // begins at once.
  buttonSendReportWithFailure->setHidden(true);
  showHideSpeedTestResultsView(true);
  showHideGatheringInfoView();
  startTest();

  auto& center = platform::NotificationCenter::defaultCenter();
  const auto weak = weakScreen();
  // Both observers hold the screen weakly and use this as their token, by which removeObserver and
  // the destructor remove them.
  center.addObserver(
      ui::ApplicationNotification::didEnterBackground,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->appMovedToBackground();
      },
      nullptr, this);
  center.addObserver(
      ui::ApplicationNotification::willEnterForeground,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->appCameToForeground();
      },
      nullptr, this);

  // Location is requested only when the host enables it, at hundred-metre accuracy.
  if (CorvinaConfiguration::sharedInstance().isLocationPermissionEnabled)
    LocationManager::Shared()->requestLocation(
        *this, platform::location::kCLLocationAccuracyHundredMeters);
}

void NetworkSpeedViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  CorvinaLogManager::shared().logUserEvent("Network Speed View Controller launched", "", "");
}

void NetworkSpeedViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Stops running animations as the screen leaves, then lays out any pending changes at once.
  removeAnimations();
}

void NetworkSpeedViewController::removeAnimations() {
  buttonCancelTest->layer()->removeAllAnimations();
  imageViewLoader->layer()->removeAllAnimations();
  view()->layer()->removeAllAnimations();
  view()->layoutIfNeeded();
}

void NetworkSpeedViewController::appMovedToBackground() {
  platform::console::print("app enters background");
}

void NetworkSpeedViewController::appCameToForeground() {
  // Restarts the loader's spin on return to the foreground, but only while the loader is shown.
  if (!imageViewLoader->isHidden()) rotate(*imageViewLoader, 2.0);
}

void NetworkSpeedViewController::removeObserver() {
  platform::NotificationCenter::defaultCenter().removeObservers(this);
}

void NetworkSpeedViewController::networkNotReachable() {
  platform::console::print("Network Not reachable");
  // The check and the handling run on the main queue, and only while the loader is visible.
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    const auto self = weak.lock();
    if (self && !self->imageViewLoader->isHidden()) self->noNetworkActionForTestConnection();
  });
}

void NetworkSpeedViewController::noNetworkActionForTestConnection() {
  // Cancelled as a local cancel, so a cancellation completion is not treated as a failure; the
  // figures then show the host's failure text, empty when the key is missing, in alert red.
  cancelClient();
  const auto failed = textOf(hostTexts(), "NetworkTestFailed", "");
  for (const auto& label : {labelUploadSpeed, labelDownloadSpeed}) {
    label->setText(failed);
    label->setTextColor(kAlertRed);
  }
  stopRotating(*imageViewLoader);
  showHideGatheringInfoView(true);
  showHideSpeedTestResultsView();
}

void NetworkSpeedViewController::setLabels() {
  const auto texts = hostTexts();
  const auto download = textOf(texts, "Download", "Download");
  const auto upload = textOf(texts, "Upload", "Upload");
  const auto unit = textOf(texts, "Mbps", "Mbps");
  testCompletedLabel->setText(textOf(texts, "TestCompleted", "Test Completed!"));
  reportGeneratedLabel->setText(textOf(texts, "ReportGenerated", "Report Generated."));
  additionalDiagnosticsLabel->setText(
      textOf(texts, "AdditionalDiagnosticInformation",
             "Additional diagnostic information is included in the report."));
  // Plain text first, then the attributed version over it, e.g. "Download Mbps" with "Download"
  // bold.
  const auto downloadTitle = download + " " + unit;
  const auto uploadTitle = upload + " " + unit;
  labelDownloadSpeedTitle->setText(downloadTitle);
  labelUploadSpeedTitle->setText(uploadTitle);
  labelDownloadSpeedTitle->setAttributedText(styledTitle(downloadTitle, download, unit));
  labelUploadSpeedTitle->setAttributedText(styledTitle(uploadTitle, upload, unit));
  labelGatheringDiagnostic->setText(
      textOf(texts, "GatheringDiagnosticInformation", "Gathering diagnostic information..."));
}

void NetworkSpeedViewController::setButtons() {
  const auto texts = hostTexts();
  const auto sendReport = textOf(texts, "SendReportToBrantwell", "SEND REPORT TO BRANTWELL");
  setButtonTitle(buttonSendReport, sendReport);
  setButtonTitle(buttonSendReportWithFailure, sendReport);
  setButtonTitle(buttonStartAgain, textOf(texts, "TestAgain", "TEST AGAIN"));
  setButtonTitle(buttonCancelTest, textOf(texts, "CancelTest", "CANCEL TEST"));
}

void NetworkSpeedViewController::setDynamicFont() {
  // Each label's size is scaled relative to the screen, 30 for the figures and 16 or 18 for the
  // rest; every button title uses 16.
  const std::pair<ui::UILabel*, double> labels[] = {
      {labelDownloadSpeedTitle.get(), FontConstants::FONT_SIZE_16},
      {labelDownloadSpeed.get(), FontConstants::FONT_SIZE_30},
      {labelUploadSpeedTitle.get(), FontConstants::FONT_SIZE_16},
      {labelUploadSpeed.get(), FontConstants::FONT_SIZE_30},
      {labelGatheringDiagnostic.get(), FontConstants::FONT_SIZE_18},
      {additionalDiagnosticsLabel.get(), FontConstants::FONT_SIZE_18},
      {testCompletedLabel.get(), FontConstants::FONT_SIZE_18},
      {reportGeneratedLabel.get(), FontConstants::FONT_SIZE_18},
  };
  for (const auto& [label, size] : labels) scaleFont(*label, size);
  for (const auto& button :
       {buttonCancelTest, buttonSendReport, buttonSendReportWithFailure, buttonStartAgain})
    scaleFont(button, FontConstants::FONT_SIZE_16);
}

void NetworkSpeedViewController::showHideGatheringInfoView(bool isHidden) {
  viewGatheringDiagnosticInfo->setAlpha(isHidden ? 0 : 1);
  viewGatheringDiagnosticInfo->setHidden(isHidden);
}

void NetworkSpeedViewController::showHideSpeedTestResultsView(bool isHidden) {
  viewSpeedTest->setAlpha(isHidden ? 0 : 1);
  viewSpeedTest->setHidden(isHidden);
  // Also sets the in-progress flag, whichever way the panel goes.
  isNetworkTestInProgress = true;
}

void NetworkSpeedViewController::goBack() {
  cancelTest(true);
  // Leaves by dismissal when the configuration asks for it, skipping removeObserver, or otherwise
  // by popping and then removing the observers.
  if (CorvinaConfiguration::sharedInstance().dismissViewController) {
    dismiss(true);
    return;
  }
  if (auto navigation = navigationController()) navigation->popViewController(true);
  removeObserver();
}

}  // namespace corvina
