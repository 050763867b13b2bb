/*
 * Checks the offline-sync banners and the reconnect prompt shown by the fixture's manager and the
 * shared reachability manager. The fixture shows a container inside a navigation controller in a
 * key window and registers the window with the manager. It also counts OfflineSyncStarted
 * notifications, asserting that each one comes from the manager. Banners and prompts are found by
 * class name on the key window and read through their labels. Banners appear only after the main
 * queue drains and leave after two seconds of virtual time.
 */
#include <atomic>
#include <chrono>

#include "app/core/ReachabilityManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/ui/MessageBannerView.h"
#include "app/ui/ValidationErrorView.h"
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
    screen = std::dynamic_pointer_cast<tallowmere::ContainerViewController>(
        tallowmere::ContainerViewController::instantiate());
    window = uitest::showInWindow(std::make_shared<ui::UINavigationController>(screen));
    manager.window.set(window);
    // The observer closure captures this, so the destructor removes it by token before the fixture
    // goes away.
    token = platform::NotificationCenter::defaultCenter().addObserver(
        "OfflineSyncStarted", [this](const platform::Notification& notification) {
          EXPECT_EQ(notification.sender, &manager);
          ++syncStartedPosts;
        });
  }
  ~SyncNoticesTest() override {
    platform::NotificationCenter::defaultCenter().removeObserver(token);
  }
  // The first view of that class on the key window.
  static std::shared_ptr<ui::UIView> shown(std::string_view className) {
    const auto views = uitest::findAllByClass(className);
    return views.empty() ? nullptr : views.front();
  }
  static std::string bannerText(std::string_view className) {
    const auto banner = std::dynamic_pointer_cast<tallowmere::MessageBannerView>(shown(className));
    // A view of another type, or a label with no text, reads as an empty string, so tests compare
    // text without a null check.
    return banner ? banner->labelMessageText->text().value_or("") : "";
  }
  static std::string promptText() {
    const auto popup =
        std::dynamic_pointer_cast<tallowmere::ValidationErrorView>(shown("ValidationErrorView"));
    if (!popup) return "";
    // The prompt's message is attributed text, so its plain string is what gets compared.
    const auto text = popup->labelValidationMessage->attributedText();
    return text ? text->string() : "";
  }

  ui::testing::UITestEnvironment ui;
  std::shared_ptr<tallowmere::ContainerViewController> screen;
  std::shared_ptr<ui::UIWindow> window;
  platform::ObserverToken token;
  int syncStartedPosts = 0;
};

TEST_F(SyncNoticesTest, StartedBannerStaysTwoSecondsThenTellsTheScreens) {
  manager.notifyOfflineSyncStarted();
  EXPECT_FALSE(shown("SuccessMessageView")) << "shown on the main queue";
  uitest::drain();
  EXPECT_EQ(bannerText("SuccessMessageView"), "Offline sync started.");
  // The banner sits inside the container's own view.
  EXPECT_TRUE(shown("SuccessMessageView")->isDescendant(*screen->view()));
  // At 1.9 s no notice has gone out yet; the last 0.1 s removes the banner and posts
  // OfflineSyncStarted exactly once.
  uitest::advance(1.9);
  EXPECT_EQ(syncStartedPosts, 0);
  uitest::advance(0.1);
  EXPECT_FALSE(shown("SuccessMessageView"));
  EXPECT_EQ(syncStartedPosts, 1);
}

TEST_F(SyncNoticesTest, CompletedAndFailedBanners) {
  manager.notifyOfflineSyncCompleted();
  manager.notifyOfflineSyncFailed();
  uitest::drain();
  EXPECT_EQ(bannerText("SuccessMessageView"), "Offline sync completed successfully.");
  EXPECT_EQ(bannerText("ErrorMessageView"), "Unable to sync all transactions.");
  // Neither the completed nor the failed banner posts the started notification, and both are gone
  // after two seconds.
  uitest::advance(2);
  EXPECT_FALSE(shown("SuccessMessageView"));
  EXPECT_FALSE(shown("ErrorMessageView"));
  EXPECT_EQ(syncStartedPosts, 0);
}

TEST_F(SyncNoticesTest, NoKeyWindowNoBanner) {
  const auto subviewsBefore = screen->view()->subviews().size();
  // Resetting the shared application leaves no key window, so the started notice is dropped: no
  // banner, no new subview on the container, and no notification even after three seconds.
  ui::UIApplication::shared().resetForTesting();
  manager.notifyOfflineSyncStarted();
  uitest::drain();
  uitest::advance(3);
  EXPECT_TRUE(uitest::findAllByClass("SuccessMessageView").empty());
  EXPECT_EQ(screen->view()->subviews().size(), subviewsBefore);
  EXPECT_EQ(syncStartedPosts, 0);
}

TEST_F(SyncNoticesTest, NetworkBackWithPendingWorkPromptsToSync) {
  // Queued offline work plus the network-offline flag is what makes the reconnect end in a prompt.
  platform::forms::FormManager::sharedInstance().queueOfflineWork("inspection of unit 1001");
  platform::UserDefaults::standard().setBool("IsNetworkOfflineModeActive", true);
  ReachabilityManager::shared().networkStatusChanged(
      platform::net::ReachabilityStatus::reachableEthernetOrWiFi);
  // The engine answers on a queue of its own; the prompt then hops to the main queue.
  ASSERT_TRUE(platform::dispatch::mainQueue().runUntil(
      [] { return shown("ValidationErrorView") != nullptr; }, std::chrono::seconds(5)));
  const auto text = promptText();
  // The shown text must equal the manager's attributed prompt; its ending is checked byte for
  // byte, escaped character included.
  EXPECT_EQ(text, ReachabilityManager::syncPromptText().string());
  EXPECT_TRUE(text.starts_with("It appears that your internet connection is restored."));
  EXPECT_TRUE(text.ends_with("left panel  \xEF\xBF\xBC .\n\n You can do this later to."));

  // Tapping Ok closes the prompt at once, with no drain in between.
  ASSERT_TRUE(uitest::tap(uitest::findByText("Ok")));
  EXPECT_FALSE(shown("ValidationErrorView"));
}

TEST_F(SyncNoticesTest, NetworkBackWithoutPendingWorkShowsNothing) {
  auto& engine = platform::forms::FormManager::sharedInstance();
  // The counter proves the engine was asked exactly once, even though nothing ends up on screen.
  const int checks = engine.pendingWorkChecks();
  ReachabilityManager::shared().networkStatusChanged(
      platform::net::ReachabilityStatus::reachableEthernetOrWiFi);
  ASSERT_EQ(engine.pendingWorkChecks(), checks + 1);
  // The engine has answered once its queue is idle; then what the answer posted runs.
  engine.waitUntilIdleForTesting();
  uitest::drain();
  EXPECT_FALSE(shown("ValidationErrorView"));
}

}  // namespace
