// The four switches, the offline mode the user can force, its banner, and the forms engine's
// synchronisation of offline work when offline mode ends.
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/core/LocationManager.h"
#include "app/core/LogManager.h"
#include "app/model/App_Settings.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/SettingsSupport.h"
#include "app/settings/SettingsViewController.h"
#include "app/shell/NotificationNames.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/LoadingUIButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/DefaultsChange.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/CLLocationManager.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStackView.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;
namespace keys = defaults_keys;
using platform::forms::FormManager;
using platform::forms::FormRepositoryConfiguration;

namespace {

// Every analytics event from this file is logged under the "Settings" category.
void event(const std::string& name) { AnalyticsService::shared().logEvent(name, "Settings"); }

// An unbound outlet is skipped. On maps to state R and off to L, the same reading
// switchStateChanged uses when it treats R as on.
void setState(const Outlet<LabelSwitch>& labelSwitch, bool on) {
  if (labelSwitch) labelSwitch->setCurState(on ? LabelSwitchState::R : LabelSwitchState::L);
}

// A saved user without an id is keyed as "0", so settings rows for that user are stored and
// fetched under that text.
std::string userIdText() {
  const auto user = AppManager::shared().loadSavedUser();
  return std::to_string(user.userId.value_or(0));
}

// The banner's look: icon, title and message.
struct BannerLook {
  const char* icon;
  const char* titleKey;
  const char* titleDefault;
  const char* messageKey;
  const char* messageDefault;
};

// Looks used while offline mode is on. The title and message keys go through localized with these
// English defaults as fallbacks.
constexpr BannerLook kOfflineLook{
    "icon_offline_big_black", "OfflineMode", "Offline Mode is Activated",
    "OfflineModeActivatedMessage",
    "Certain features of the app may not be available while in offline mode. Data will sync once "
    "the device is online."};
// Look applied by showDeviceOnlineBanner before pending offline work is checked. It is given a
// white container with a green border 2 wide.
constexpr BannerLook kDeviceOnlineLook{
    "icon_green_sync_big", "deviceIsOnlineTitle", "Device is online. Sync in progress…",
    "deviceIsOnlineMessage",
    "You are now online. Please wait for the data sync to complete. The sync will continue in the "
    "background."};
// Applied only by showSyncResult(true).
constexpr BannerLook kSyncSucceededLook{"GreenTickSucess", "Success", "Success", "syncCompleted",
                                        "Offline data sync completed successfully"};
// Applied only by showSyncFailedBanner, which also closes the banner.
constexpr BannerLook kSyncFailedLook{"CrossIcon", "Failed", "Failed", "SyncFailed",
                                     "Sync failed. Please try again later."};

// Channels are 0–255 values scaled to 0–1; for example, 0xDE / 255.0 = 222 / 255 ≈ 0.871. Alpha is
// 1.
constexpr ui::UIColor kOfflineYellow{0xFF / 255.0, 0xDE / 255.0, 0x9A / 255.0, 1};

}  // namespace

// --- The banner ---

ui::CGFloat SettingsViewController::bannerHeight() const {
  // An unbound constraint reads as height 0, the same as a closed banner.
  return offlineModeMessageContainerHeightLayoutConstraint
             ? offlineModeMessageContainerHeightLayoutConstraint->constant()
             : 0;
}

// The rows are laid out again on every call, so the settings below the banner move with its
// height.
void SettingsViewController::setBannerHeight(ui::CGFloat height) {
  if (offlineModeMessageContainerHeightLayoutConstraint) {
    offlineModeMessageContainerHeightLayoutConstraint->setConstant(height);
  }
  // Closed, it shows nothing, not even its border.
  if (offlineModeMessageContainerView) offlineModeMessageContainerView->setHidden(height <= 0);
  layOutRows();
}

namespace {

// Only the icon and the texts change. Colours and border stay as styleContainer last left them, so
// a look applied alone keeps the previous container style.
void applyLook(const SettingsViewController& screen, const BannerLook& look) {
  if (screen.offlineModeMessageIconImageView) {
    screen.offlineModeMessageIconImageView->setImage(ui::UIImage::named(look.icon));
  }
  if (screen.labelOfflineModeActivatedTitle) {
    screen.labelOfflineModeActivatedTitle->setText(localized(look.titleKey, look.titleDefault));
  }
  if (screen.labelOfflineModeActivatedMessage) {
    screen.labelOfflineModeActivatedMessage->setText(
        localized(look.messageKey, look.messageDefault));
  }
}

void styleContainer(const SettingsViewController& screen, ui::UIColor background,
                    ui::CGFloat borderWidth, ui::UIColor border) {
  if (const auto container = screen.offlineModeMessageContainerView.get()) {
    container->setBackgroundColor(background);
    container->layer()->setBorderWidth(borderWidth);
    container->layer()->setBorderColor(border);
  }
}

}  // namespace

// The height is recalculated after the offline texts are set, so offlineMessageHeight fits this
// message before the banner opens to it.
void SettingsViewController::showOfflineBanner() {
  applyLook(*this, kOfflineLook);
  styleContainer(*this, kOfflineYellow, 0, ui::UIColor::clear());
  calculateOfflineMessageHeight();
  setBannerHeight(offlineMessageHeight);
}

// The online look and a fresh height are prepared, but the banner stays closed. The pending-data
// check that follows decides whether it reopens, for example with the success look.
void SettingsViewController::showDeviceOnlineBanner() {
  applyLook(*this, kDeviceOnlineLook);
  styleContainer(*this, ui::UIColor::white(), 2, ui::UIColor::green());
  calculateOfflineMessageHeight();
  setBannerHeight(0);
}

// The container's colours and offlineMessageHeight are left as they were.
void SettingsViewController::showSyncFailedBanner() {
  applyLook(*this, kSyncFailedLook);
  setBannerHeight(0);
}

// --- Switch states ---

void SettingsViewController::updateSwitches() {
  // All four switches get the same styling on every call; outlets that are not bound are skipped.
  for (const auto& labelSwitch : {switchNotification.get(), switchLocation.get(),
                                  switchExportImages.get(), switchOfflineMode.get()}) {
    if (!labelSwitch) continue;
    labelSwitch->setCircleShadow(true);
    labelSwitch->setFullSizeTapEnabled(true);
    labelSwitch->layer()->setBorderWidth(1);
    labelSwitch->layer()->setBorderColor(palette::themeBlue);
  }
  // Each row is hidden when the user's role lacks that feature.
  if (notificationStackView) notificationStackView->setHidden(!isNotificationRoleEnabled);
  if (locationStackView) locationStackView->setHidden(!isLocationRoleEnabled);
  if (offlineModeStackView) offlineModeStackView->setHidden(!isofflineRoleEnabled);
  // The notification switch is set later, from an asynchronous settings query, and without a
  // journey line.
  refreshNotificationSwitch(false);

  using platform::location::CLAuthorizationStatus;
  using platform::location::CLLocationManager;
  // Location reads on only when location services are enabled and authorization is always or
  // when-in-use. Any other status, including not determined or denied, reads off.
  const auto status = CLLocationManager::authorizationStatus();
  setState(switchLocation, CLLocationManager::locationServicesEnabled() &&
                               (status == CLAuthorizationStatus::authorizedAlways ||
                                status == CLAuthorizationStatus::authorizedWhenInUse));

  // Export reads off when the user has no settings row or the row's exportMedia is unset.
  const auto settings =
      App_Settings::fetchByUser(userIdText(), CoreDataManager::shared().mainContext());
  setState(switchExportImages, settings && settings->exportMedia().value_or(false));

  auto& manager = AppManager::shared();
  // When offline mode is on, the full offline look is restored. When it is off, the banner closes
  // and the fields follow whether a sync is running.
  if (manager.isOfflineMode()) {
    setState(switchOfflineMode, true);
    // The whole look, as when offline mode was switched on here.
    showOfflineBanner();
  } else {
    setState(switchOfflineMode, false);
    setBannerHeight(0);
    if (manager.offlineSyncInProgress) {
      // With a sync already running, checkPendingOfflineData only applies the online look and
      // disables the fields. It never starts a second sync.
      checkPendingOfflineData(true);
      setFieldsEnabled(false);
    } else {
      setFieldsEnabled(true);
    }
  }
}

// "Off" is written to the R side and "On" to the L side, both as label texts and in each side's
// configuration. The layout is refreshed and the current state is reapplied so the visible text
// updates without changing the state.
void SettingsViewController::applySwitchTexts() {
  const auto off = localized("Off", "Off");
  const auto on = localized("On", "On");
  for (const auto& labelSwitch : {switchNotification.get(), switchLocation.get(),
                                  switchExportImages.get(), switchOfflineMode.get()}) {
    if (!labelSwitch) continue;
    labelSwitch->setRText(off);
    labelSwitch->setLText(on);
    auto right = labelSwitch->switchConfigR();
    right.text = off;
    labelSwitch->setSwitchConfigR(right);
    auto left = labelSwitch->switchConfigL();
    left.text = on;
    labelSwitch->setSwitchConfigL(left);
    labelSwitch->refreshLayout();
    labelSwitch->setCurState(labelSwitch->curState());
  }
  layOutRows();
}

// The settings arrive on the notification center's callback, and the switch is touched only on the
// main queue. A screen released in between is skipped.
void SettingsViewController::refreshNotificationSwitch(bool withJourneyLine) {
  platform::notifications::UserNotificationCenter::current().getNotificationSettings(
      [weak = weakScreen(),
       withJourneyLine](platform::notifications::NotificationSettings settings) {
        // Registered as the app registers, at launch and here: with the push service.
        const bool enabled = settings.authorizationStatus ==
                                 platform::notifications::AuthorizationStatus::authorized &&
                             platform::notifications::RemoteNotifications::shared()
                                 .isRegisteredForRemoteNotifications();
        platform::dispatch::mainQueue().async([weak, enabled, withJourneyLine] {
          const auto screen = weak.lock();
          if (!screen) return;
          setState(screen->switchNotification, enabled);
          if (withJourneyLine)
            journey(enabled ? "Notifications enabled" : "Notifications disabled");
        });
      });
}

// --- The user's changes ---

void SettingsViewController::switchStateChanged(LabelSwitch& sender) {
  // Tags 1 to 4 select notifications, location, media export and offline mode; any other tag does
  // nothing.
  const bool on = sender.curState() == LabelSwitchState::R;
  auto& manager = AppManager::shared();
  switch (sender.tag()) {
    case 1: {
      event("NotificationClick");
      // Switching notifications off only logs the event. Switching on registers with the push
      // service when already authorized, or else asks for badge, sound and alert permission and
      // ignores the answer; the switch is not corrected afterwards.
      if (!on) return;
      namespace notifications = platform::notifications;
      notifications::UserNotificationCenter::current().getNotificationSettings(
          [](notifications::NotificationSettings settings) {
            if (settings.authorizationStatus == notifications::AuthorizationStatus::authorized) {
              platform::dispatch::mainQueue().async([] {
                notifications::RemoteNotifications::shared().registerForRemoteNotifications();
                journey("Notifications enabled");
              });
              return;
            }
            using namespace notifications::AuthorizationOptions;
            notifications::UserNotificationCenter::current().requestAuthorization(
                badge | sound | alert,
                [](bool, std::optional<notifications::NotificationError>) {});
          });
      return;
    }
    case 2:
      event("LocationClick");
      if (on) {
        // Switching on shows the permission popup and starts location updates. Switching off stops
        // them and clears the last known location.
        LocationManager::shared().showLocationPermissionPopup(100);
        LocationManager::shared().userLocation->startUpdatingLocation();
        journey("Location access enabled");
      } else {
        LocationManager::shared().userLocation->stopUpdatingLocation();
        LocationManager::shared().location.set(std::nullopt);
        journey("Location access disabled");
      }
      return;
    case 3: {
      event("SavaMediaToGalleryClick");
      const auto userId = userIdText();
      auto& context = CoreDataManager::shared().mainContext();
      // Every row stored for the user is deleted before one new row is added, so normally exactly
      // one remains. The loop stops if a delete fails, so a row that cannot be removed does not
      // keep it looping.
      while (App_Settings::fetchByUser(userId, context)) {
        if (!App_Settings::deleteRow(userId, context)) break;
      }
      // Set before the add, so in a conflict the in-memory values of the new row win over stored
      // ones.
      context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
      App_Settings::add(on, userId, context);
      // The choice is copied into AppManager and the forms engine's configuration, so both act on
      // it without reading the store.
      manager.exportMediaToGallery = on;
      FormRepositoryConfiguration::sharedInstance().mediaToGallery = on;
      journey(on ? "Save media to phone gallery option enabled"
                 : "Save media to phone gallery option disabled");
      return;
    }
    case 4:
      event("OfflineClick");
      if (on) {
        // Turning offline mode on asks for confirmation, unless a sync is running. In that case
        // the switch is put back off and an alert explains why.
        if (!manager.offlineSyncInProgress) {
          confirmOfflineMode();
          return;
        }
        setState(switchOfflineMode, false);
        showAlert(sharedScreen(), "Alert",
                  localized("OfflineSyncInProgress",
                            "Offline data sync is in progress. Please try after again after "
                            "sometime"));
        return;
      }
      // Turning offline mode off needs the network. When reachable, pending work is checked and
      // synced, the forced flag is cleared and the screen is made editable again.
      if (InternetReachability::isReachable()) {
        checkPendingOfflineData(true);
        platform::UserDefaults::standard().setBool(keys::IsForceOfflineModeActive, false);
        setEditingEnabled(true);
        setSaveEnabled(true);
        updateTestConnectionButton();
        refreshUpdateButtonsAsync();
        refreshNavigationBar();
        // Posting networkReachable also reaches this screen's own observer when it is registered,
        // which reruns networkIsReachable.
        platform::NotificationCenter::defaultCenter().post(NotificationName::networkReachable,
                                                           this);
        return;
      }
      // Without the network the switch goes back on, any blocking sync is released, and
      // networkNotReachable is posted.
      setState(switchOfflineMode, true);
      showAlert(sharedScreen(), localized("ATNoInternet", "No Internet"),
                localized("AMNoInternet",
                          "You appear to be offline. Please connect to the internet and try again "
                          "or please make sure that your app is in online mode."));
      endBlockingSync();
      platform::NotificationCenter::defaultCenter().post(NotificationName::networkNotReachable,
                                                         this);
      return;
    default:
      return;
  }
}

void SettingsViewController::switchStateStartedChanging(LabelSwitch& sender) {
  // The box says offline mode is on: it closes as the switch starts reading Off. A refused
  // switch-off opens it again with the switch.
  if (sender.tag() == 4 && sender.curState() == LabelSwitchState::L) setBannerHeight(0);
}

// The answer comes back only to a screen that still exists; it is handled in
// handleOfflineModeAnswer.
void SettingsViewController::confirmOfflineMode() {
  showConfirmationPopup(sharedScreen(), localized("Alert", "Alert!"),
                        localized("offlineModeConfirmationMessage",
                                  "Switching to offline mode. Do you want to continue."),
                        localized("No", "NO"), localized("Yes", "YES"),
                        [weak = weakScreen()](std::optional<bool> answer) {
                          if (auto screen = weak.lock()) screen->handleOfflineModeAnswer(answer);
                        });
}

void SettingsViewController::handleOfflineModeAnswer(std::optional<bool> answer) {
  // Only an explicit yes turns offline mode on. No, or an answer missing from the popup, sets the
  // switch back off.
  if (answer.value_or(false)) {
    platform::UserDefaults::standard().setBool(keys::IsForceOfflineModeActive, true);
    showOfflineModeActivated();
    return;
  }
  setState(switchOfflineMode, false);
}

// The banner first opens to the stored height, then showOfflineBanner recalculates that height for
// the offline text and applies it again.
void SettingsViewController::showOfflineModeActivated() {
  setBannerHeight(offlineMessageHeight);
  showOfflineBanner();
  setEditingEnabled(false);
  setSaveEnabled(false);
  updateTestConnectionButton();
  refreshUpdateButtonsAsync();
  // Other screens learn of the forced offline mode through the same networkNotReachable notice
  // that a real loss of network sends.
  platform::NotificationCenter::defaultCenter().post(NotificationName::networkNotReachable, this);
  refreshNavigationBar();
}

// --- The network and the sync ---

void SettingsViewController::networkIsReachable() {
  // The test-connection button is refreshed in every case. A forced offline mode keeps the rest of
  // the screen offline even when the network returns.
  updateTestConnectionButton();
  if (AppManager::shared().isOfflineMode()) return;
  setState(switchOfflineMode, false);
  setEditingEnabled(true);
  setSaveEnabled(true);
  refreshNavigationBar();
  setFieldsEnabled(true);
  refreshUpdateButtonsAsync();
  setBannerHeight(0);
  // The forms engine leaves offline mode only on this path, that is, when the network returns and
  // offline mode is not forced.
  FormRepositoryConfiguration::sharedInstance().offlineMode = false;
}

void SettingsViewController::networkIsNotReachable() {
  auto& manager = AppManager::shared();
  // A sync cut off by the lost network is ended here: the forms engine is told, the loader and
  // interaction block are released, and the shared flag is cleared.
  if (manager.offlineSyncInProgress) {
    FormManager::sharedInstance().networkLost();
    endBlockingSync();
    manager.offlineSyncInProgress = false;
  }
  updateTestConnectionButton();
  // The switch and the editing state are forced off only when offline mode is on. The fields are
  // disabled and the offline banner opened in either case.
  if (manager.isOfflineMode()) {
    setState(switchOfflineMode, true);
    setEditingEnabled(false);
    setSaveEnabled(false);
    refreshNavigationBar();
  }
  setFieldsEnabled(false);
  setBannerHeight(offlineMessageHeight);
  showOfflineBanner();
  refreshUpdateButtonsAsync();
}

void SettingsViewController::offlineSyncStarted() {
  refreshNavigationBar();
  // The notice follows the sync's 2 s banner: a sync over by then leaves the fields enabled.
  if (AppManager::shared().offlineSyncInProgress) setFieldsEnabled(false);
  refreshUpdateButtonsAsync();
}

// The result is shown as not succeeded, so this only re-enables the fields and the update buttons;
// the success look comes from handleOfflineSyncResult. The work is queued to the main queue and
// skipped if the screen has gone.
void SettingsViewController::offlineSyncUpdate() {
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    if (auto screen = weak.lock()) {
      screen->showSyncResult(false);
      screen->refreshNavigationBar();
    }
  });
}

// The online look is applied and the banner closed first. While a sync runs, only the fields are
// disabled. Otherwise the forms engine's answer about pending work is handled on the main queue,
// if the screen still exists.
void SettingsViewController::checkPendingOfflineData(bool startSync) {
  showDeviceOnlineBanner();
  if (AppManager::shared().offlineSyncInProgress) {
    setFieldsEnabled(false);
    return;
  }
  FormManager::sharedInstance().checkPendingOfflineWork(
      [weak = weakScreen(), startSync](bool pending) {
        platform::dispatch::mainQueue().async([weak, pending, startSync] {
          if (auto screen = weak.lock()) screen->handlePendingOfflineData(pending, startSync);
        });
      });
}

void SettingsViewController::handlePendingOfflineData(bool pending, bool startSync) {
  // With nothing pending, the banner closes and its texts are cleared. Only the tick icon is left
  // for the next opening.
  if (!pending) {
    setBannerHeight(0);
    if (offlineModeMessageIconImageView) {
      offlineModeMessageIconImageView->setImage(ui::UIImage::named("GreenTickSucess"));
    }
    if (labelOfflineModeActivatedTitle) labelOfflineModeActivatedTitle->setText("");
    if (labelOfflineModeActivatedMessage) labelOfflineModeActivatedMessage->setText("");
    setFieldsEnabled(true);
    return;
  }
  // The loader and the interaction block start even when startSync is false. Only with startSync
  // is the shared in-progress flag set, the fields disabled and the start notice posted.
  beginBlockingSync();
  auto& manager = AppManager::shared();
  if (startSync) {
    manager.offlineSyncInProgress = true;
    setFieldsEnabled(false);
    manager.notifyOfflineSyncStarted();
  }
  FormManager::sharedInstance().startOfflineSync([weak = weakScreen(), startSync](bool success) {
    platform::dispatch::mainQueue().async([weak, success, startSync] {
      if (auto screen = weak.lock()) {
        screen->handleOfflineSyncResult(success, startSync);
      } else {
        // With the screen gone, only the shared in-progress flag is cleared.
        AppManager::shared().offlineSyncInProgress = false;
      }
    });
  });
}

// The in-progress flag is cleared first in every case. On failure, the failed notice is posted and
// the failed look is shown on a later main-queue turn. On success with startSync, completion is
// posted and the success banner opens. endBlockingSync then runs in every case.
void SettingsViewController::handleOfflineSyncResult(bool success, bool startSync) {
  auto& manager = AppManager::shared();
  manager.offlineSyncInProgress = false;
  refreshNavigationBar();
  if (!success) {
    manager.notifyOfflineSyncFailed();
    setBannerHeight(0);
    platform::dispatch::mainQueue().async([weak = weakScreen()] {
      if (auto screen = weak.lock()) {
        screen->showSyncFailedBanner();
        screen->showSyncResult(false);
      }
    });
  } else if (startSync) {
    manager.notifyOfflineSyncCompleted();
    showSyncResult(true);
  }
  endBlockingSync();
}

void SettingsViewController::showSyncResult(bool succeeded) {
  if (succeeded) {
    applyLook(*this, kSyncSucceededLook);
    // For example, an offlineMessageHeight of 120 opens the success banner at 80.
    setBannerHeight(offlineMessageHeight - 40);
  }
  setFieldsEnabled(true);
  refreshUpdateButtonsAsync();
}

// Queued to the main queue, so the loader and the interaction block begin on a later turn. Both
// are skipped if the screen has gone by then.
void SettingsViewController::beginBlockingSync() {
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    if (auto screen = weak.lock()) {
      showLoader(*screen, true);
      ui::UIApplication::shared().beginIgnoringInteractionEvents();
    }
  });
}

// Interaction events are resumed even when the screen has gone; only hiding the loader needs the
// screen.
void SettingsViewController::endBlockingSync() {
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    if (auto screen = weak.lock()) showLoader(*screen, false);
    ui::UIApplication::shared().endIgnoringInteractionEvents();
  });
}

// --- Observers while shown ---

void SettingsViewController::addSettingsObservers() {
  auto& center = platform::NotificationCenter::defaultCenter();
  // observe wraps a member handler, so each notification calls it on the screen while it exists.
  // The screen is held weakly, so the observers do not keep it alive.
  const auto observe = [&](const char* name, void (SettingsViewController::*handler)()) {
    center.addObserver(
        name,
        [weak = weakScreen(), handler](const platform::Notification&) {
          if (auto screen = weak.lock()) ((*screen).*handler)();
        },
        nullptr, this);
  };
  observe(NotificationName::networkReachable, &SettingsViewController::networkIsReachable);
  observe(NotificationName::networkNotReachable, &SettingsViewController::networkIsNotReachable);
  observe(NotificationName::offlineSyncCompleted, &SettingsViewController::offlineSyncUpdate);
  observe(NotificationName::offlineSyncStarted, &SettingsViewController::offlineSyncStarted);
  center.addObserver(
      platform::userDefaultsDidChangeNotification,
      [weak = weakScreen()](const platform::Notification& notification) {
        // Only changes to the forced offline key are passed on; changes to other defaults are
        // ignored.
        if (notification.userInfo.value("key", "") != keys::IsForceOfflineModeActive) return;
        if (auto screen = weak.lock()) screen->postForceOfflineModeChange();
      },
      nullptr, this);
}

// The flag is read on the main queue, then posted as isForceOfflineModeActive with the screen as
// sender and the flag in userInfo under the same name.
void SettingsViewController::postForceOfflineModeChange() {
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    const auto screen = weak.lock();
    if (!screen) return;
    const bool forced = platform::UserDefaults::standard().boolean(keys::IsForceOfflineModeActive);
    platform::NotificationCenter::defaultCenter().post(
        NotificationName::isForceOfflineModeActive, screen.get(),
        {{NotificationName::isForceOfflineModeActive, forced}});
  });
}

}  // namespace tallowmere
