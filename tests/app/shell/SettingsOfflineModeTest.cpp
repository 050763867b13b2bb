/*
 * Tests the settings screen's offline-mode switch and media-export switch. Each test starts with a
 * signed-in user and records the names of the reachability and forced-offline notifications posted
 * while it runs. Turning offline mode on goes through a confirmation pop-up. Once confirmed, it
 * stores the flag, opens the banner, locks the connection controls and posts notifications.
 * Turning it off syncs any pending offline work, reports the outcome in the banner and unlocks the
 * controls, but is refused without a network.
 */
#include <gmock/gmock.h>

#include "app/core/DefaultsKeys.h"
#include "app/shell/NotificationNames.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/LoadingUIButton.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/shell/SettingsFixture.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
namespace names = tallowmere::NotificationName;
namespace uitest = platform::ui::testing;
using platform::forms::FormManager;
using tallowmere::LabelSwitchState;

class SettingsOfflineModeTest : public SettingsTest {
 protected:
  // Observers are registered with this as their owner, so the destructor can remove exactly them.
  // Without that, a later notification would call a lambda that holds a destroyed fixture.
  SettingsOfflineModeTest() {
    storeSignedInUser(1001, "jmorgan", std::nullopt);
    for (const char* name :
         {names::networkReachable, names::networkNotReachable, names::isForceOfflineModeActive}) {
      center.addObserver(
          name, [this](const platform::Notification& note) { posted.push_back(note.name); },
          nullptr, this);
    }
  }
  ~SettingsOfflineModeTest() override { center.removeObservers(this); }

  // Taps the switch as a person does and lets its slide end.
  void toggle(const tallowmere::Outlet<tallowmere::LabelSwitch>& labelSwitch) {
    ASSERT_TRUE(uitest::tap(labelSwitch.get()));
    uitest::advance(0.5);
    settle();
  }
  bool offlineSwitchOn() const {
    return settings->switchOfflineMode->curState() == LabelSwitchState::R;
  }
  // The banner's height constraint; 0 means the banner is closed.
  double bannerHeight() const {
    return settings->offlineModeMessageContainerHeightLayoutConstraint->constant();
  }

  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  // Every observed name, in the order posted, duplicates included.
  std::vector<std::string> posted;
};

TEST_F(SettingsOfflineModeTest, ConfirmingOfflineModeShowsTheBannerAndLocksTheConnection) {
  ASSERT_TRUE(openSettings(false));
  EXPECT_FALSE(offlineSwitchOn());
  EXPECT_EQ(bannerHeight(), 0);
  toggle(settings->switchOfflineMode);
  const auto asked = confirmationPopup();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->message, "Switching to offline mode. Do you want to continue.");
  // Only confirming switches the mode; the toggle alone just asks.
  ASSERT_TRUE(tapPopupButton("Yes"));
  settle();

  EXPECT_TRUE(defaults.boolean(keys::IsForceOfflineModeActive));
  EXPECT_TRUE(manager.isOfflineMode());
  EXPECT_TRUE(offlineSwitchOn());
  EXPECT_GT(bannerHeight(), 0);
  EXPECT_EQ(settings->labelOfflineModeActivatedTitle->text(), "Offline Mode is Activated");
  EXPECT_FALSE(settings->textFieldServiceURL->isEnabled());
  EXPECT_FALSE(settings->textFieldTenantCode->isEnabled());
  EXPECT_FALSE(settings->saveButton->isEnabled());
  EXPECT_FALSE(settings->resetButton->isEnabled());
  // These three controls are locked by turning off touch handling rather than by disabling them,
  // so that property is what is checked.
  EXPECT_FALSE(settings->buttonTestConnection->isUserInteractionEnabled());
  EXPECT_FALSE(settings->btnSync->isUserInteractionEnabled());
  EXPECT_FALSE(settings->buttonContactUs->isUserInteractionEnabled());
  EXPECT_THAT(posted, ::testing::Contains(names::networkNotReachable));
  EXPECT_THAT(posted, ::testing::Contains(names::isForceOfflineModeActive));
  EXPECT_THAT(barIcons(*settings), ::testing::Contains("icon_offline_red_small"));
}

TEST_F(SettingsOfflineModeTest, ClosingOrNoAtTheQuestionLeavesOfflineModeOff) {
  ASSERT_TRUE(openSettings(false));
  for (const char* answer : {"Close", "No"}) {
    SCOPED_TRACE(answer);
    toggle(settings->switchOfflineMode);
    ASSERT_TRUE(tapPopupButton(answer));
    settle();
    EXPECT_FALSE(offlineSwitchOn());
    EXPECT_FALSE(manager.isOfflineMode());
    EXPECT_EQ(bannerHeight(), 0);
  }
}

TEST_F(SettingsOfflineModeTest, BackOnlineThePendingWorkIsSynchronised) {
  // Starts in forced offline mode with one queued piece of work, so switching off has something to
  // sync.
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  FormManager::sharedInstance().clearPendingOfflineWork();
  FormManager::sharedInstance().queueOfflineWork("Inspection of unit 10452");
  ASSERT_TRUE(openSettings(false));
  EXPECT_TRUE(offlineSwitchOn());
  EXPECT_GT(bannerHeight(), 0);

  toggle(settings->switchOfflineMode);
  // Waits until the sync is over and the banner title reports success.
  ASSERT_TRUE(waitFor([this] {
    return !manager.offlineSyncInProgress && settings->labelOfflineModeActivatedTitle->text() ==
                                                 std::optional<std::string>("Success");
  }));
  settle();
  // The end state: the notice that the sync started comes once its 2 s banner has gone, when
  // the sync may long be over.
  uitest::advance(2.5);
  settle();
  EXPECT_FALSE(defaults.boolean(keys::IsForceOfflineModeActive));
  EXPECT_FALSE(offlineSwitchOn());
  EXPECT_TRUE(FormManager::sharedInstance().pendingOfflineWork().empty());
  // The finished banner is 40 shorter than the full message height; 120, for example, becomes 80.
  EXPECT_EQ(bannerHeight(), settings->offlineMessageHeight - 40);
  EXPECT_EQ(settings->labelOfflineModeActivatedMessage->text(),
            "Offline data sync completed successfully");
  EXPECT_TRUE(settings->textFieldServiceURL->isEnabled());
  EXPECT_TRUE(settings->textFieldTenantCode->isEnabled());
  EXPECT_TRUE(settings->saveButton->isEnabled());
  // Interaction events are no longer ignored, so the screen is usable after the sync, which the
  // typing below also checks.
  EXPECT_FALSE(platform::ui::UIApplication::shared().isIgnoringInteractionEvents());
  EXPECT_THAT(posted, ::testing::Contains(names::networkReachable));
  enter(settings->textFieldTenantCode, "TYPED");
  EXPECT_EQ(settings->textFieldTenantCode->text(), "TYPED") << "typing reaches the field";
}

// What the box says and what the switch reads never disagree, not even while the switch slides:
// looked at right after the tap, every 10 ms of the slide and after every task until the sync
// and its banners have ended.
TEST_F(SettingsOfflineModeTest, BackOnlineTheBannerNeverSaysOfflineBesideASwitchThatReadsOff) {
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  FormManager::sharedInstance().clearPendingOfflineWork();
  FormManager::sharedInstance().queueOfflineWork("Inspection of unit 10452");
  ASSERT_TRUE(openSettings(false));
  std::vector<std::string> disagreements;
  // The banner counts as saying offline only when it is shown, open and carries the offline title.
  // Any mismatch with the switch is recorded together with when it was seen.
  const auto look = [this, &disagreements](const std::string& when) {
    const auto& banner = *settings->offlineModeMessageContainerView;
    const bool saysOffline = !banner.isHidden() && bannerHeight() > 0 &&
                             settings->labelOfflineModeActivatedTitle->text() ==
                                 std::optional<std::string>("Offline Mode is Activated");
    if (saysOffline != offlineSwitchOn()) {
      disagreements.push_back(when + ": the switch reads " + (offlineSwitchOn() ? "On" : "Off"));
    }
  };
  look("before the tap");
  ASSERT_TRUE(uitest::tap(settings->switchOfflineMode.get()));
  look("right after the tap");
  // 50 steps of 10 ms cover half a second of sliding.
  for (int step = 0; step < 50; ++step) {
    uitest::advance(0.01);
    look("while the switch slides");
  }
  ASSERT_TRUE(waitFor([&] {
    look("during the sync");
    return !manager.offlineSyncInProgress;
  }));
  // 30 steps of 100 ms give 3 s, which runs past the 2 s banner shown after the sync.
  for (int step = 0; step < 30; ++step) {
    uitest::advance(0.1);
    look("after the sync");
  }
  EXPECT_FALSE(offlineSwitchOn());
  EXPECT_THAT(disagreements, ::testing::IsEmpty());
}

// However the screen is reached offline, the banner has its whole look.
TEST_F(SettingsOfflineModeTest, OpenedOfflineTheBannerShowsItsBackgroundIconAndTexts) {
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  ASSERT_TRUE(openSettings(false));
  const auto banner = settings->offlineModeMessageContainerView.get();
  EXPECT_FALSE(banner->isHidden());
  EXPECT_GT(bannerHeight(), 0);
  ASSERT_TRUE(banner->backgroundColor());
  EXPECT_EQ(*banner->backgroundColor(),
            platform::ui::UIColor(0xFF / 255.0, 0xDE / 255.0, 0x9A / 255.0, 1));
  // The image is asserted before its name is read, so a missing image fails here and is never
  // dereferenced.
  ASSERT_TRUE(settings->offlineModeMessageIconImageView->image());
  EXPECT_EQ(settings->offlineModeMessageIconImageView->image()->name(), "icon_offline_big_black");
  EXPECT_EQ(settings->labelOfflineModeActivatedTitle->text(), "Offline Mode is Activated");
}

TEST_F(SettingsOfflineModeTest, BackOnlineWithNothingPendingTheBannerCloses) {
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  FormManager::sharedInstance().clearPendingOfflineWork();
  ASSERT_TRUE(openSettings(false));
  toggle(settings->switchOfflineMode);
  settle();
  EXPECT_FALSE(manager.isOfflineMode());
  EXPECT_EQ(bannerHeight(), 0);
  EXPECT_EQ(settings->labelOfflineModeActivatedTitle->text().value_or(""), "");
  // Exactly one check for pending work, made by the switch-off.
  EXPECT_EQ(FormManager::sharedInstance().pendingWorkChecks(), 1);
  EXPECT_TRUE(settings->textFieldTenantCode->isEnabled());
  EXPECT_TRUE(settings->offlineModeMessageContainerView->isHidden())
      << "closed, not even its green border shows";
}

TEST_F(SettingsOfflineModeTest, WithoutANetworkOfflineModeStaysOn) {
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  ASSERT_TRUE(openSettings(false));
  // The network goes down before the tap, so switching off is refused.
  setOnline(false);
  toggle(settings->switchOfflineMode);
  EXPECT_TRUE(offlineSwitchOn());
  EXPECT_TRUE(defaults.boolean(keys::IsForceOfflineModeActive));
  const auto alert = alertShown();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "No Internet");
  // No pending-work check was made, so the switch-off stopped before looking for pending work.
  EXPECT_EQ(FormManager::sharedInstance().pendingWorkChecks(), 0);
  EXPECT_GT(bannerHeight(), 0) << "the box is open again beside the switch that reads On";
  EXPECT_FALSE(settings->offlineModeMessageContainerView->isHidden());
  EXPECT_EQ(settings->labelOfflineModeActivatedTitle->text(), "Offline Mode is Activated");
}

TEST_F(SettingsOfflineModeTest, TheMediaSwitchKeepsTheUsersChoice) {
  ASSERT_TRUE(openSettings(false));
  // Export starts off, in state L.
  EXPECT_EQ(settings->switchExportImages->curState(), LabelSwitchState::L);
  toggle(settings->switchExportImages);
  EXPECT_TRUE(manager.exportMediaToGallery);
  EXPECT_TRUE(platform::forms::FormRepositoryConfiguration::sharedInstance().mediaToGallery);
  // A new screen reads the stored row.
  ASSERT_TRUE(openSettings(false));
  EXPECT_EQ(settings->switchExportImages->curState(), LabelSwitchState::R);
  // Switching back off clears the stored choice again.
  toggle(settings->switchExportImages);
  EXPECT_FALSE(manager.exportMediaToGallery);
}

}  // namespace
}  // namespace tests
