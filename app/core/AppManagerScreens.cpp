/*
 * Swaps the window's root screen for sign-out, the signed-out splash or login, and the main
 * container, and shows sync banners on the top-most screen. Logout picks its path from two things:
 * whether the session is an Azure one and whether offline mode was active when logout began. The
 * blocking loader is found by its tag in the container and removed. The tutorial page-control
 * appearance is kept in a mutex-guarded static that any thread can read or set.
 */
#include <mutex>

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/PageControlAppearance.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/NotificationNames.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/LoginViewController.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

namespace keys = defaults_keys;
using platform::ui::UINavigationController;
using platform::ui::UIViewController;

// Tag of the loader overlay on the screen it covers.
constexpr std::int64_t kLoaderOverlayTag = 789456123;
// Length of the cross-fade when the main container replaces the root.
constexpr double kMainScreenFadeSeconds = 0.4;

// Each root screen is wrapped in a new navigation controller.
std::shared_ptr<UINavigationController> navigationAround(std::shared_ptr<UIViewController> root) {
  return std::make_shared<UINavigationController>(std::move(root));
}

std::shared_ptr<UIViewController> topOfKeyWindow() {
  const auto window = platform::ui::UIApplication::shared().keyWindow();
  // With no key window, a null root goes to `topViewController`.
  return topViewController(window ? window->rootViewController() : nullptr);
}

std::string localized(const std::string& key, const std::string& defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

enum class SyncBanner { success, error };

// On the main queue: the banner with the localized text on the key window's top-most screen,
// when there is one; `completion` runs once the banner has gone.
void bannerOnTopScreen(SyncBanner kind, std::string key, std::string defaultText,
                       std::function<void()> completion = {}) {
  // The arguments are copied into the block; when there is no top screen, no banner shows and
  // `completion` never runs.
  platform::dispatch::mainQueue().async([=] {
    const auto top = topOfKeyWindow();
    if (!top) return;
    const auto show = kind == SyncBanner::success ? showSuccessMessage : showErrorMessage;
    show(top, localized(key, defaultText), completion);
  });
}

struct TutorialAppearance {
  // Serializes copying the appearance in and out.
  std::mutex mutex;
  PageControlAppearance appearance;
};

TutorialAppearance& tutorialAppearance() {
  // Created on first use and shared for the life of the process.
  static TutorialAppearance shared;
  return shared;
}

}  // namespace

PageControlAppearance PageControlAppearance::whenContainedInTutorial() {
  std::lock_guard lock(tutorialAppearance().mutex);
  return tutorialAppearance().appearance;
}

void PageControlAppearance::setWhenContainedInTutorial(PageControlAppearance appearance) {
  std::lock_guard lock(tutorialAppearance().mutex);
  tutorialAppearance().appearance = std::move(appearance);
}

void AppManager::logout(bool showSplash) {
  const bool offline = isOfflineMode();
  auto& defaults = platform::UserDefaults::standard();
  // In an Azure session the user id and Azure name are removed before the remote sign-out. The
  // continuation then branches on the offline state taken at the start, not at completion.
  if (defaults.boolean(keys::IsAzureLogin)) {
    defaults.remove(keys::UserId);
    defaults.remove(keys::AzureUserName);
    azureSignOut([this, offline, showSplash](bool success) {
      // Offline, the sign-out finishes whether or not the Azure call succeeded.
      if (offline) {
        finishOfflineSignOut(showSplash);
      } else {
        finishOnlineSignOut(success, showSplash);
      }
    });
    return;
  }
  if (!offline) {
    // Online non-Azure logout clears the session at once and replaces the root on the calling
    // thread.
    clearUserSession();
    showSignedOutRoot(showSplash);
    return;
  }
  // Offline: the session and the keychain item stay for the offline sign-in.
  if (const auto shown = window.get())
    shown->setRootViewController(navigationAround(LoginViewController::instantiate()));
}

void AppManager::azureSignOut(std::function<void(bool)> continuation) {
  AzureLoginHandler::shared().signOut(std::move(continuation));
}

void AppManager::finishOnlineSignOut(bool success, bool showSplash) {
  // A failed sign-out leaves the user where they are.
  if (!success) return;
  finishOfflineSignOut(showSplash);
}

// Clears the session and the forced-offline flag; the root is replaced on the main queue because
// the Azure continuation may run elsewhere.
void AppManager::finishOfflineSignOut(bool showSplash) {
  clearUserSession();
  platform::UserDefaults::standard().setBool(keys::IsForceOfflineModeActive, false);
  platform::dispatch::mainQueue().async([this, showSplash] { showSignedOutRoot(showSplash); });
}

void AppManager::showSignedOutRoot(bool showSplash) {
  const auto shown = window.get();
  if (!shown) return;
  // The splash path also makes the window key and visible and resets the tutorial page-control
  // colours; the login path does neither.
  if (showSplash) {
    shown->makeKeyAndVisible();
    shown->setRootViewController(navigationAround(SplashScreenViewController::instantiate()));
    configurePageControlAppearance();
    return;
  }
  shown->setRootViewController(navigationAround(LoginViewController::instantiate()));
}

void AppManager::showMainScreen() {
  // Only the root swap is queued; the defaults cleanup below runs at once on the calling thread,
  // usually before the swap.
  platform::dispatch::mainQueue().async([this] {
    const auto shown = window.get();
    if (!shown) return;
    auto container = ContainerViewController::instantiate();
    platform::ui::CATransition fade;
    fade.type = platform::ui::CATransition::fade;
    fade.duration = kMainScreenFadeSeconds;
    shown->layer()->addAnimation(fade, "transition");
    shown->setRootViewController(std::move(container));
    shown->makeKeyAndVisible();
  });
  // `OfflineUserId` is removed only when not offline.
  if (isOfflineMode()) return;
  auto& defaults = platform::UserDefaults::standard();
  defaults.remove(keys::OfflineUserId);
  defaults.synchronize();
}

void AppManager::hideBlockingOverlay() {
  const auto shown = window.get();
  const auto container = std::dynamic_pointer_cast<ContainerViewController>(
      shown ? shown->rootViewController() : nullptr);
  if (!container) return;
  const auto& view = container->view();
  // The container's overlay: on its view or on a screen it holds directly. A screen inside the
  // dashboard's navigation keeps its loader until it hides it.
  for (const auto& subview : view->subviews()) {
    // A direct subview with the tag wins over any tagged child of it; only the first overlay found
    // is removed.
    auto overlay = subview->tag() == kLoaderOverlayTag ? subview : nullptr;
    for (const auto& inner : subview->subviews()) {
      if (!overlay && inner->tag() == kLoaderOverlayTag) overlay = inner;
    }
    if (overlay) {
      overlay->removeFromSuperview();
      break;
    }
  }
  // Interaction is re-enabled even when no overlay was found, but not when the root is not a
  // container.
  view->setUserInteractionEnabled(true);
}

void AppManager::runOnMainAfterDelay(std::function<void()> closure, double seconds) {
  // The delay is given in seconds as a double.
  platform::dispatch::mainQueue().asyncAfter(std::chrono::duration<double>(seconds),
                                             std::move(closure));
}

void AppManager::configurePageControlAppearance() {
  using platform::ui::UIColor;
  // Colour channels are written as 0–255 values over 255, e.g. 212/255 ≈ 0.83.
  PageControlAppearance::setWhenContainedInTutorial(
      {UIColor(212 / 255.0, 210 / 255.0, 212 / 255.0, 1),
       UIColor(70 / 255.0, 125 / 255.0, 171 / 255.0, 1), UIColor::clear()});
}

void AppManager::notifyOfflineSyncStarted() {
  // The sync-started notification is posted only after the banner has gone, so it never fires when
  // there was no top screen.
  bannerOnTopScreen(SyncBanner::success, "OfflineSyncStarted", "Offline sync started.", [this] {
    platform::NotificationCenter::defaultCenter().post(NotificationName::offlineSyncStarted, this);
  });
}

void AppManager::notifyOfflineSyncCompleted() {
  bannerOnTopScreen(SyncBanner::success, "OfflineSyncCompleted",
                    "Offline sync completed successfully.");
}

void AppManager::notifyOfflineSyncFailed() {
  bannerOnTopScreen(SyncBanner::error, "UnableToSyncAllTransactions",
                    "Unable to sync all transactions.");
}

}  // namespace tallowmere
