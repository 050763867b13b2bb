#include <atomic>
#include <chrono>

#include "app/core/ReachabilityManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::ReachabilityManager;

class SyncNoticesTest : public tests::AppStateTest {
 protected:
  SyncNoticesTest() {
    screen = tallowmere::ContainerViewController::instantiate();
    window = uitest::showInWindow(std::make_shared<ui::UINavigationController>(screen));
    manager.window.set(window);
    token = platform::NotificationCenter::defaultCenter().addObserver(
        "OfflineSyncStarted", [this](const platform::Notification& notification) {
          EXPECT_EQ(notification.sender, &manager);
          ++syncStartedPosts;
        });
  }
  ~SyncNoticesTest() override {
    platform::NotificationCenter::defaultCenter().removeObserver(token);
  }
  std::string labelText(std::int64_t tag) {
    const auto view = uitest::findByTag(tag);
    if (!view) return "";
    for (const auto& subview : view->subviews()) {
      if (auto label = std::dynamic_pointer_cast<ui::UILabel>(subview))
        return label->attributedText() ? label->attributedText()->string() : "";
    }
    return "";
  }

  ui::testing::UITestEnvironment ui;
  std::shared_ptr<tallowmere::ContainerViewController> screen;
  std::shared_ptr<ui::UIWindow> window;
  platform::ObserverToken token;
  int syncStartedPosts = 0;
};

TEST_F(SyncNoticesTest, StartedBannerStaysTwoSecondsThenTellsTheScreens) {
  manager.notifyOfflineSyncStarted();
  EXPECT_FALSE(uitest::findByTag(tallowmere::kSuccessBannerTag)) << "shown on the main queue";
  uitest::drain();
  EXPECT_EQ(labelText(tallowmere::kSuccessBannerTag), "Offline sync started.");
  EXPECT_TRUE(uitest::findByTag(tallowmere::kSuccessBannerTag)->isDescendant(*screen->view()));
  uitest::advance(1.9);
  EXPECT_EQ(syncStartedPosts, 0);
  uitest::advance(0.1);
  EXPECT_FALSE(uitest::findByTag(tallowmere::kSuccessBannerTag));
  EXPECT_EQ(syncStartedPosts, 1);
}

TEST_F(SyncNoticesTest, CompletedAndFailedBanners) {
  manager.notifyOfflineSyncCompleted();
  manager.notifyOfflineSyncFailed();
  uitest::drain();
  EXPECT_EQ(labelText(tallowmere::kSuccessBannerTag), "Offline sync completed successfully.");
  EXPECT_EQ(labelText(tallowmere::kErrorBannerTag), "Unable to sync all transactions.");
  uitest::advance(2);
  EXPECT_FALSE(uitest::findByTag(tallowmere::kSuccessBannerTag));
  EXPECT_FALSE(uitest::findByTag(tallowmere::kErrorBannerTag));
  EXPECT_EQ(syncStartedPosts, 0);
}

TEST_F(SyncNoticesTest, NoKeyWindowNoBanner) {
  ui::UIApplication::shared().resetForTesting();
  manager.notifyOfflineSyncStarted();
  uitest::drain();
  uitest::advance(3);
  EXPECT_FALSE(screen->view()->viewWithTag(tallowmere::kSuccessBannerTag));
  EXPECT_EQ(syncStartedPosts, 0);
}

TEST_F(SyncNoticesTest, NetworkBackWithPendingWorkPromptsToSync) {
  platform::forms::FormManager::sharedInstance().queueOfflineWork("inspection of unit 1001");
  platform::UserDefaults::standard().setBool("IsNetworkOfflineModeActive", true);
  ReachabilityManager::shared().networkStatusChanged(
      platform::net::ReachabilityStatus::reachableEthernetOrWiFi);
  // The engine answers on a queue of its own; the prompt then hops to the main queue.
  ASSERT_TRUE(platform::dispatch::mainQueue().runUntil(
      [] { return uitest::findByTag(tallowmere::kInfoPopupTag) != nullptr; },
      std::chrono::seconds(5)));
  const auto text = labelText(tallowmere::kInfoPopupTag);
  EXPECT_EQ(text, ReachabilityManager::syncPromptText().string());
  EXPECT_TRUE(text.starts_with("It appears that your internet connection is restored."));
  EXPECT_TRUE(text.ends_with("left panel  \xEF\xBF\xBC .\n\n You can do this later to."));

  ASSERT_TRUE(uitest::tap(uitest::findByText("OK")));
  EXPECT_FALSE(uitest::findByTag(tallowmere::kInfoPopupTag));
}

TEST_F(SyncNoticesTest, NetworkBackWithoutPendingWorkShowsNothing) {
  auto& engine = platform::forms::FormManager::sharedInstance();
  const int checks = engine.pendingWorkChecks();
  ReachabilityManager::shared().networkStatusChanged(
      platform::net::ReachabilityStatus::reachableEthernetOrWiFi);
  ASSERT_EQ(engine.pendingWorkChecks(), checks + 1);
  // Let the engine's answer arrive and anything it posted run.
  platform::dispatch::mainQueue().runUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_FALSE(uitest::findByTag(tallowmere::kInfoPopupTag));
}

}  // namespace
