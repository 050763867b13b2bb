#include "app/core/ServiceUnavailableAlert.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

constexpr double kAlertDelaySeconds = 0.5;

void presentOnTopScreen() {
  const auto window = platform::ui::UIApplication::shared().keyWindow();
  const auto top = topViewController(window ? window->rootViewController() : nullptr);
  // Without a screen the guard stays set: no later outage shows the alert while the app runs.
  if (!top) return;
  auto& texts = CoreDataManager::shared();
  showAlert(top, texts.localizedText("Error", "Error"),
            texts.localizedText("ServiceNotAvailable",
                                "Tallowmere+ services are currently unavailable. Kindly try after "
                                "sometime"),
            [](platform::ui::UIAlertAction&) {
              AppManager::shared().serviceDownMessageDisplayed = false;
            });
}

}  // namespace

void showServiceUnavailableAlert() {
  auto& manager = AppManager::shared();
  // Failing sessions report on threads of their own: test and set in one step.
  if (manager.serviceDownMessageDisplayed.exchange(true)) return;
  analyticsService().logScreenView("ServiceNotAvailablePopup");
  LogManager::shared().logUserEvent("ServiceNotAvailablePopup");
  manager.runOnMainAfterDelay([] { platform::dispatch::mainQueue().async(presentOnTopScreen); },
                              kAlertDelaySeconds);
}

}  // namespace tallowmere
