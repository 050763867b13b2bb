/*
 * Runs the settings screen. It loads the service URL and tenant code from the stored defaults,
 * fills the fields, labels and button titles, and styles the buttons by offline mode and sync
 * state. awakeFromNib wires the interactor/presenter chain before viewDidLoad, which needs the
 * interactor as the fields' delegate. Appearing turns the settings observers on, and disappearing
 * removes every observer the screen holds, the foreground one too. Work that reads app state after
 * the current pass goes through the main queue holding only a weak pointer, so a closed screen is
 * skipped.
 */
#include "app/settings/SettingsViewController.h"

#include <mutex>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/SettingsSupport.h"
#include "app/settings/SettingsViewConfigurator.h"
#include "app/shell/NotificationNames.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/LoadingUIButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITabBar.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;
namespace keys = defaults_keys;

namespace {

// A missing outlet is left alone; otherwise the label shows what localized returns for the key and
// fallback.
void setText(const Outlet<ui::UILabel>& label, std::string_view key, std::string_view fallback) {
  if (label) label->setText(localized(key, fallback));
}

void setButtonTitle(const std::shared_ptr<ui::UIButton>& button, std::string_view key,
                    std::string_view fallback) {
  if (button) button->setTitle(localized(key, fallback));
}

// Border, title colour and touches of a bordered button in one colour.
void styleBordered(const std::shared_ptr<ui::UIButton>& button, ui::UIColor color, bool enabled) {
  if (!button) return;
  // Unhides as well, so every call leaves the button visible whatever its earlier state.
  button->setHidden(false);
  button->layer()->setBorderColor(color);
  button->setTitleColor(color);
  if (button->titleLabel()) button->titleLabel()->setTextColor(color);
  button->setUserInteractionEnabled(enabled);
}

// Enabled background of SAVE and reset; kSystemGrey below is their disabled background.
constexpr ui::UIColor kActionRed{167.0 / 255, 30.0 / 255, 35.0 / 255, 1};
constexpr ui::UIColor kSystemGrey{142.0 / 255, 142.0 / 255, 147.0 / 255, 1};

}  // namespace

std::shared_ptr<ui::UIViewController> SettingsViewController::instantiate() {
  static std::once_flag registered;
  // The scene is registered with the storyboard once per process, before the first instantiation
  // needs it; call_once also keeps concurrent first calls from registering twice.
  std::call_once(registered, [] {
    ui::UIStoryboard::registerScene<SettingsViewController>(
        "Menu", "SettingsViewController",
        std::function<void(ui::NibBuilder&, SettingsViewController&)>(layout));
  });
  auto screen =
      ui::UIStoryboard::named("Menu")->instantiateViewController("SettingsViewController");
  // A scene of another type falls back to an empty plain controller, so callers always get a
  // screen back.
  if (!std::dynamic_pointer_cast<SettingsViewController>(screen)) {
    return std::make_shared<ui::UIViewController>();
  }
  return screen;
}

std::shared_ptr<SettingsViewController> SettingsViewController::sharedScreen() {
  // static_pointer_cast does no check; it relies on sharedController() holding this settings
  // screen.
  return std::static_pointer_cast<SettingsViewController>(sharedController());
}

std::weak_ptr<SettingsViewController> SettingsViewController::weakScreen() {
  return sharedScreen();
}

std::weak_ptr<SettingsViewPresenterOutput> SettingsViewController::presenterOutput() {
  // The temporary shared_ptr is dropped on return, so the weak pointer stays valid only while
  // something else owns the screen; the presenter holding it therefore adds no ownership cycle.
  return std::shared_ptr<SettingsViewPresenterOutput>(sharedScreen());
}

void SettingsViewController::setActiveTextField(const std::shared_ptr<ui::UITextField>& field) {
  activeTextField = field;
}

void SettingsViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  // Runs before viewDidLoad, which needs output (the interactor) set to hand it to the fields as
  // their delegate.
  SettingsViewConfigurator::shared().configure(*this);
}

SettingsViewController::~SettingsViewController() {
  // Drops any observer still registered for this screen, so no notification closure stays tied to
  // a destroyed screen.
  platform::NotificationCenter::defaultCenter().removeObservers(this);
}

void SettingsViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  if (saveButton) saveButton->layer()->setCornerRadius(20);
  if (resetButton) resetButton->layer()->setCornerRadius(20);

  const auto& defaults = platform::UserDefaults::standard();
  const auto storedUrl = defaults.string(keys::ServiceUrl);
  // A non-empty stored value wins over the app-wide one: with nothing stored and an app-wide URL
  // set, the screen shows the app-wide URL.
  serviceUrl = storedUrl && !storedUrl->empty() ? *storedUrl : tallowmere::serviceUrl();
  const auto storedTenant = defaults.string(keys::TenantCode);
  tenantCode = storedTenant && !storedTenant->empty() ? *storedTenant : tallowmere::tenantCode();
  // An empty app-wide value is seeded from the screen's value, so other code reads the same URL
  // and tenant.
  if (tallowmere::serviceUrl().empty()) setServiceUrl(serviceUrl);
  if (tallowmere::tenantCode().empty()) setTenantCode(tenantCode);
  // Taken here as well, so that saving the values the screen opened with changes nothing.
  originalServiceUrl = serviceUrl;
  originalTenantCode = tenantCode;

  // If the interactor is not a text field delegate the cast gives null, and the fields get no
  // delegate.
  const auto fieldDelegate = std::dynamic_pointer_cast<ui::UITextFieldDelegate>(output);
  if (textFieldServiceURL) {
    textFieldServiceURL->setText(serviceUrl);
    textFieldServiceURL->setDelegate(fieldDelegate);
  }
  if (textFieldTenantCode) {
    textFieldTenantCode->setText(tenantCode);
    textFieldTenantCode->setDelegate(fieldDelegate);
  }
  // The URL field counts as active at start until the interactor reports another through
  // setActiveTextField.
  activeTextField = textFieldServiceURL.get();
  applyFonts();

  auto& manager = AppManager::shared();
  isNotificationRoleEnabled = manager.isActivityAuthorized("EnableNotification");
  isLocationRoleEnabled = manager.isActivityAuthorized("EnableLocation");

  // Each switch holds the screen weakly, so the switches do not keep the screen alive.
  const std::weak_ptr<LabelSwitchDelegate> switchDelegate = sharedScreen();
  for (const auto& labelSwitch : {switchNotification.get(), switchLocation.get(),
                                  switchExportImages.get(), switchOfflineMode.get()}) {
    if (labelSwitch) labelSwitch->setDelegate(switchDelegate);
  }
  if (switchExportImages) switchExportImages->setTag(3);
  if (switchOfflineMode) switchOfflineMode->setTag(4);

  setupLabels();
  calculateOfflineMessageHeight();
  setupPlaceholders();
  setupButtonTitles();

  // The closure captures a weak pointer, and the last argument ties the registration to this
  // screen so removeObservers(this) can take it away.
  platform::NotificationCenter::defaultCenter().addObserver(
      ui::ApplicationNotification::willEnterForeground,
      [weak = weakScreen()](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->appWillEnterForeground();
      },
      nullptr, this);

  if (offlineModeMessageContainerView) {
    offlineModeMessageContainerView->layer()->setCornerRadius(10);
  }
  if (languageView) languageView->setHidden(isTroubleSigningIn);
  // Reduced mode: the language, export and offline rows and the banner collapse to zero height,
  // reset hides, SAVE moves to 100, and both role flags are forced on. The three constraints here
  // are dereferenced without checks, so they must be connected in this mode.
  if (isTroubleSigningIn) {
    languageViewHeightConstraint->setConstant(0);
    if (labelExportImages) labelExportImages->setText("");
    switchExportImagesHeight->setConstant(0);
    if (labelOfflineMode) labelOfflineMode->setText("");
    switchOfflineHeightLayoutConstraint->setConstant(0);
    setBannerHeight(0);
    if (resetButton) resetButton->setHidden(true);
    savebuttonTopLayoutConstraint->setConstant(100);
    isNotificationRoleEnabled = true;
    isLocationRoleEnabled = true;
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  }
  // Heights may have changed above, so the rows are placed again.
  layOutRows();
}

void SettingsViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // Re-applied on every appearance: theme blue border one point wide, radius 20 and clipping.
  for (const auto& button : {buttonTestConnection.get(), btnSync.get()}) {
    if (!button) continue;
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(palette::themeBlue);
    button->layer()->setCornerRadius(20);
    button->setClipsToBounds(true);
  }
  if (btnSync && btnSync->titleLabel()) {
    btnSync->titleLabel()->setLineBreakMode(ui::NSLineBreakMode::byTruncatingTail);
  }
  // Switch states and row layout are redone on each appearance, not only on load.
  updateSwitches();
  layOutRows();
}

void SettingsViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  AnalyticsService::shared().logScreenView("Settings");
  LogManager::shared().logUserEvent("Settings");
  applySwitchTexts();
  updateTestConnectionButton();
  // Offline mode locks the fields, reset and SAVE; online unlocks them.
  const bool offline = AppManager::shared().isOfflineMode();
  setEditingEnabled(!offline);
  setSaveEnabled(!offline);
  refreshUpdateButtonsAsync();
  // A sync already running when the screen appears gets the same handling as one that starts while
  // it is shown.
  if (AppManager::shared().offlineSyncInProgress) offlineSyncStarted();
  // Paired with removeSettingsObservers in viewDidDisappear, so these observers live only while
  // the screen is shown.
  addSettingsObservers();
}

void SettingsViewController::viewDidDisappear(bool animated) {
  MainViewController::viewDidDisappear(animated);
  removeSettingsObservers();
}

void SettingsViewController::viewDidLayoutSubviews() {
  MainViewController::viewDidLayoutSubviews();
  layOutRows();
}

void SettingsViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "660");
}

void SettingsViewController::removeSettingsObservers() {
  // Every registration goes, the foreground one too: nothing adds that one again.
  platform::NotificationCenter::defaultCenter().removeObservers(this);
}

// --- Navigation bar ---

void SettingsViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // The arguments are ignored: the title is always the localized Settings, with back, the menu
  // when signed in and troubleshoot when not.
  const bool signedIn = AppManager::shared().isUserSignedIn(false);
  MainViewController::setNavigationBar(localized("Settings", "Settings"), true, signedIn,
                                       !signedIn);
}

void SettingsViewController::refreshNavigationBar() { setNavigationBar("", true, false, false); }

void SettingsViewController::goBack() {
  // Clears the tab bar's selection before popping the screen with animation.
  if (tabBar) tabBar->setSelectedItem(nullptr);
  if (auto navigation = navigationController()) {
    navigation->popViewController(true);
    // When isQuillmoorActive is set, the bar is hidden for the screen shown next.
    if (AppManager::shared().isQuillmoorActive) navigation->setNavigationBarHidden(true);
  }
  AnalyticsService::shared().logEvent("SettingsBackClick", "Settings");
}

// --- Life-cycle notifications ---

void SettingsViewController::appWillEnterForeground() {
  // Refreshes the notification switch without a journey line, and rebases the originals on the
  // current values so a later save compares against them.
  refreshNotificationSwitch(false);
  originalServiceUrl = serviceUrl;
  originalTenantCode = tenantCode;
  // Also registers an observer that, on the next return to the foreground, refreshes the switch
  // with a journey line through notificationsSettingsChanged.
  platform::NotificationCenter::defaultCenter().addObserver(
      ui::ApplicationNotification::willEnterForeground,
      [weak = weakScreen()](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->notificationsSettingsChanged();
      },
      nullptr, this);
}

void SettingsViewController::notificationsSettingsChanged() { refreshNotificationSwitch(true); }

void SettingsViewController::checkThePushNotificationStatusAndEnableOrDisableFlag() {
  refreshNotificationSwitch(false);
}

// --- Texts and looks ---

void SettingsViewController::setupLabels() {
  // Each label takes its localized key with an English fallback; a missing outlet is skipped.
  setText(labelServiceUrl, "EnterServiceUrl", "Enter Service URL");
  setText(labelTenantCode, "EnterTenantCode", "Enter Tenant Code");
  setText(lblLanguage, "EnterLocalizationLanguage", "Language Pack");
  setText(labelMiscellaneousSettings, "MiscellaneousSettings", "Miscellaneous Settings");
  setText(labelEnableNotifications, "Notifications", "Notifications");
  setText(labelLocation, "Location", "Location");
  setText(labelExportImages, "SaveMediaToPhoneGallery", "Save Media to Phone Gallery");
  setText(labelOfflineMode, "OfflineMode", "Offline Mode");
  // The banner title reuses the OfflineMode key with a different fallback.
  setText(labelOfflineModeActivatedTitle, "OfflineMode", "Offline Mode is Activated");
  setText(labelOfflineModeActivatedMessage, "OfflineModeActivatedMessage",
          "Certain features of the app may not be available while in offline mode. Data will "
          "sync once the device is online.");
}

void SettingsViewController::setupPlaceholders() {
  if (textFieldServiceURL)
    textFieldServiceURL->setPlaceholder(localized("ServiceUrl", "Service URL"));
  if (textFieldTenantCode)
    textFieldTenantCode->setPlaceholder(localized("TenantCode", "Tenant Code"));
}

void SettingsViewController::setupButtonTitles() {
  setButtonTitle(buttonTestConnection.get(), "TestConnection", "Test Connection");
  setButtonTitle(resetButton.get(), "ResetApp", "Reset app");
  setButtonTitle(saveButton.get(), "Save", "SAVE");
  setButtonTitle(btnSync.get(), "SyncLocalizationSettings", "Sync Localization");
  setButtonTitle(buttonContactUs.get(), "ContactUs", "Contact Us");
  setButtonTitle(buttonPrivacyPolicy.get(), "PrivacyPolicy", "Privacy Policy");
}

void SettingsViewController::applyFonts() {
  // Every font goes through Utils::scaled with 16; a text field whose font is unset keeps it.
  const auto scaled = [](const ui::UIFont& font) { return Utils::scaled(font, 16); };
  for (const auto& label :
       {labelServiceUrl.get(), labelTenantCode.get(), lblLanguage.get(),
        labelMiscellaneousSettings.get(), labelEnableNotifications.get(), labelLocation.get(),
        labelExportImages.get(), labelOfflineMode.get(), labelOfflineModeActivatedTitle.get(),
        labelOfflineModeActivatedMessage.get()}) {
    if (label) label->setFont(scaled(label->font()));
  }
  for (const auto& field : {textFieldServiceURL.get(), textFieldTenantCode.get()}) {
    if (field && field->font()) field->setFont(scaled(*field->font()));
  }
  for (const auto& button :
       {buttonTestConnection.get(), btnSync.get(), saveButton.get(), resetButton.get()}) {
    if (button && button->titleLabel()) {
      button->titleLabel()->setFont(scaled(button->titleLabel()->font()));
    }
  }
  for (const auto& button : {buttonContactUs.get(), buttonPrivacyPolicy.get()}) {
    if (button && button->titleLabel()) {
      button->titleLabel()->setFont(scaled(button->titleLabel()->font()));
    }
  }
}

ui::CGFloat SettingsViewController::calculateOfflineMessageHeight() {
  const auto title = labelOfflineModeActivatedTitle.get();
  const auto message = labelOfflineModeActivatedMessage.get();
  // Returns 0 and keeps the stored offlineMessageHeight (140 at start) when either label is
  // missing.
  if (!title || !message) return 0;
  // Both texts wrap in the screen width less 88: on a 375 wide screen the width is 287, and a 60
  // high message with a 20 high title gives 60 + 20 + 70 = 150.
  const auto width = Utils::screenWidth() - 88;
  offlineMessageHeight =
      Utils::heightForLabel(message->text().value_or(""), message->font(), width) +
      Utils::heightForLabel(title->text().value_or(""), title->font(), width) + 70;
  return offlineMessageHeight;
}

void SettingsViewController::updateTestConnectionButton() {
  const bool offline = AppManager::shared().isOfflineMode();
  // Offline gives a light grey button that ignores touches; online gives a theme blue one that
  // takes them.
  styleBordered(buttonTestConnection.get(), offline ? ui::UIColor::lightGray() : palette::themeBlue,
                !offline);
}

void SettingsViewController::updateSyncButton() {
  auto& manager = AppManager::shared();
  // Sync is usable only when online and no offline sync is running.
  const bool usable = !manager.isOfflineMode() && !manager.offlineSyncInProgress;
  styleBordered(btnSync.get(), usable ? palette::themeBlue : ui::UIColor::lightGray(), usable);
}

void SettingsViewController::updateContactUsPrivacyButtons() {
  auto& manager = AppManager::shared();
  // The two links follow the same rule as sync, in system blue when usable.
  const bool usable = !manager.isOfflineMode() && !manager.offlineSyncInProgress;
  for (const auto& button : {buttonContactUs.get(), buttonPrivacyPolicy.get()}) {
    if (!button) continue;
    button->setTitleColor(usable ? ui::UIColor::systemBlue() : ui::UIColor::lightGray());
    button->setUserInteractionEnabled(usable);
  }
}

void SettingsViewController::refreshUpdateButtonsAsync() {
  auto& queue = platform::dispatch::mainQueue();
  // Queued rather than run now, so both run after the current pass; each block locks the weak
  // pointer and skips a closed screen.
  queue.async([weak = weakScreen()] {
    if (auto screen = weak.lock()) screen->updateSyncButton();
  });
  queue.async([weak = weakScreen()] {
    if (auto screen = weak.lock()) screen->updateContactUsPrivacyButtons();
  });
}

void SettingsViewController::setEditingEnabled(bool enabled) {
  if (resetButton) {
    // Reset shares SAVE's red and grey but is switched together with the fields, not with SAVE.
    resetButton->setBackgroundColor(enabled ? kActionRed : kSystemGrey);
    resetButton->setEnabled(enabled);
  }
  setFieldsEnabled(enabled);
}

void SettingsViewController::setFieldsEnabled(bool enabled) {
  for (const auto& field : {textFieldServiceURL.get(), textFieldTenantCode.get()}) {
    if (!field) continue;
    field->setEnabled(enabled);
    field->setTextColor(enabled ? ui::UIColor::black() : ui::UIColor::lightGray());
  }
}

void SettingsViewController::setSaveEnabled(bool enabled) {
  if (!saveButton) return;
  saveButton->setBackgroundColor(enabled ? kActionRed : kSystemGrey);
  saveButton->setEnabled(enabled);
}

// Same as endBlockingSync.
void SettingsViewController::hideLoader() { endBlockingSync(); }

}  // namespace tallowmere
