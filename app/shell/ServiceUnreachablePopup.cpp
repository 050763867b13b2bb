/*
 * Builds the popup shown when a start-up call gets no usable answer. It logs the popup as a user
 * event, takes its texts from the localised store with English defaults, and ties every answer to
 * the caller's retry.
 */
#include "app/shell/ServiceUnreachablePopup.h"

#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"

namespace tallowmere {

// Any status from 500 up counts, such as 500 or 503. A 404 or 401 does not.
bool serviceGaveNoAnswer(int statusCode) { return statusCode >= 500; }

void showServiceUnreachablePopup(PresenterOwner owner, std::function<void()> retry) {
  auto& texts = CoreDataManager::shared();
  LogManager::shared().logUserEvent("ServiceUnreachablePopup");
  showSubmitFailurePopup(
      std::move(owner), texts.localizedText("ServiceUnreachableTitle", "Service Unreachable"),
      texts.localizedText("ServiceUnreachable",
                          "The service could not be reached. Please check your connection and "
                          "try again."),
      texts.localizedText("TryAgain", "Try Again"),
      [retry = std::move(retry)](std::optional<bool>) {
        // The answer itself is ignored. An empty retry makes the popup do nothing further.
        if (retry) retry();
      });
}

}  // namespace tallowmere
