/*
 * Sends the diagnostics report by mail and shows Corvina's speed-test screen for whatever screen
 * derives from DiagnosticsHost. Every deferred callback holds the host screen only weakly and
 * finds the host again through it. So if the screen is gone before the mail result or the
 * speed-test screen arrives, the callback does nothing. After the mail ends, the speed-test screen
 * is taken away first, and the result pop-up follows a second later.
 */
#include "app/shell/DiagnosticsHost.h"

#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/shell/ContainerDiagnostics.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {

namespace ui = platform::ui;
using platform::mail::MFMailComposeResult;

namespace {

// The host behind a weakly held screen, while it lives.
DiagnosticsHost* hostOf(const std::shared_ptr<ui::UIViewController>& screen) {
  // Null when the screen is gone or is not a DiagnosticsHost.
  return dynamic_cast<DiagnosticsHost*>(screen.get());
}

}  // namespace

void DiagnosticsHost::sendDiagnosticsEmail() {
  LogManager::shared().logUserEvent(texts_.collectJourney);
  // The journey line is logged even offline; only the mail is skipped.
  if (AppManager::shared().isOfflineMode()) return;
  const auto screen = diagnosticsHostScreen();
  if (!screen) return;
  // The weak capture lets the composer outlive the screen without keeping it.
  emailDiagnosticsReport(screen, [weak = std::weak_ptr(screen)](MFMailComposeResult result) {
    const auto shown = weak.lock();
    if (auto* host = hostOf(shown)) host->handleDiagnosticsEmailResult(result);
  });
}

void DiagnosticsHost::handleDiagnosticsEmailResult(MFMailComposeResult result) {
  const std::weak_ptr<ui::UIViewController> weak = diagnosticsHostScreen();
  // Removal is queued on the main queue only while a speed-test screen may still be stacked.
  if (isBackRequired) {
    platform::dispatch::mainQueue().async([weak] {
      const auto shown = weak.lock();
      if (auto* host = hostOf(shown)) host->removeSpeedTest();
    });
  }
  // The sent text is copied into the block, so the pop-up does not touch the host itself after the
  // delay.
  AppManager::shared().runOnMainAfterDelay(
      [weak, result, sent = texts_.sentJourney] {
        if (const auto shown = weak.lock()) showDiagnosticsMailResult(shown, result, sent);
      },
      1.0);
}

void DiagnosticsHost::launchSpeedTest() {
  const std::weak_ptr<ui::UIViewController> weak = diagnosticsHostScreen();
  corvina::CorvinaManager::sharedInstance().getRootViewController(
      [weak](auto, std::shared_ptr<ui::UIViewController> speedTest, auto) {
        const auto shown = weak.lock();
        if (auto* host = hostOf(shown)) host->configureSpeedTest(std::move(speedTest));
      });
}

void DiagnosticsHost::configureSpeedTest(std::shared_ptr<ui::UIViewController> speedTest) {
  // The delegate becomes null when the host screen is not a UserLogDelegate.
  corvina::CorvinaManager::sharedInstance().setUserLogDelegate(
      std::dynamic_pointer_cast<corvina::UserLogDelegate>(diagnosticsHostScreen()));
  tallowmere::configureSpeedTest(texts_.sendReportDefault);
  // Corvina's settings are filled even when no speed-test screen came back.
  if (!speedTest) return;
  // The framework's own navigation would keep the screen as its child.
  if (auto parent = std::dynamic_pointer_cast<ui::UINavigationController>(speedTest->parent())) {
    parent->setViewControllers({});
  }
  showSpeedTest(std::move(speedTest));
}

}  // namespace tallowmere
