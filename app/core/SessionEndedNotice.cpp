/*
 * Shows the session-ended pop-up on the key window's top screen, with either the service's own
 * reason or a generic message.
 */
#include "app/core/SessionEndedNotice.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/Presenters.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

void tellSessionEnded(const std::string& reason) {
  auto& texts = CoreDataManager::shared();
  const auto window = platform::ui::UIApplication::shared().keyWindow();
  const auto top = topViewController(window ? window->rootViewController() : nullptr);
  // With no screen nothing is shown, and nothing is retried.
  if (!top) return;
  // A bare status ("API Error: Status Code 401") is no reason a person can act on.
  const bool bareStatus =
      reason.rfind(texts.localizedText("ApiError", "API Error: Status Code"), 0) == 0;
  showSubmitFailurePopup(
      top, texts.localizedText("SessionEnded", "Session Ended"),
      reason.empty() || bareStatus
          ? texts.localizedText("SessionEndedMessage",
                                "Your session has ended. Please sign in again.")
          : reason);
}

}  // namespace tallowmere
