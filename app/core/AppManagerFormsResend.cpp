// The forms engine's request to send a form's notification e-mail again.
#include <algorithm>
#include <array>
#include <cctype>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/procedures/ResendEmailAPIProcedure.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/operations/ProcedureQueue.h"

namespace tallowmere {

namespace {

using platform::json::Value;

// Returns the store's text for key, with defaultText as the text passed for the key's default.
std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// Texts looked up when the request goes out.
struct ResendTexts {
  std::string emailError;
  std::string setupMissing;
  std::string sent;
};

enum class ResendPopup { reportNotAvailable, setupMissing, sent, emailError };

// What the server's text says, by the first word it contains (in any capitals).
ResendPopup popupFor(std::string message) {
  std::transform(message.begin(), message.end(), message.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::pair<const char*, ResendPopup>, 4> kWords = {{
      {"reportnotfound", ResendPopup::reportNotAvailable},
      {"notifsetupmissing", ResendPopup::setupMissing},
      {"emailtemplatesetupmissing", ResendPopup::setupMissing},
      {"success", ResendPopup::sent},
  }};
  for (const auto& [word, popup] : kWords) {
    if (message.find(word) != std::string::npos) return popup;
  }
  return ResendPopup::emailError;
}

void showResendAnswer(const AppManager::Screen& from, const ResendTexts& texts, const Value& answer,
                      int statusCode) {
  // The text is used only for status 200 with a string answer; any other status, another kind of
  // value, or an empty string gives emailError without scanning.
  const std::string message =
      statusCode == 200 && answer.is_string() ? answer.get<std::string>() : "";
  const auto popup = message.empty() ? ResendPopup::emailError : popupFor(message);
  // The popup's answer is ignored; the popup simply closes.
  const auto closeOnly = [](std::optional<bool>) {};
  const std::string errorTitle = localized("Error", "Error");
  switch (popup) {
    case ResendPopup::reportNotAvailable:
      // This popup is the only one shown with an empty title; the others get the localized Error
      // title.
      showSubmitFailurePopup(from, "",
                             localized("ReportNotAvailable",
                                       "Report is not available yet. Please try again after "
                                       "some time."),
                             closeOnly);
      return;
    case ResendPopup::setupMissing:
      showSubmitFailurePopup(from, errorTitle, texts.setupMissing, closeOnly);
      return;
    case ResendPopup::sent:
      showSubmitSuccessPopup(from, localized("Success", "Success"), texts.sent);
      return;
    case ResendPopup::emailError:
      showSubmitFailurePopup(from, errorTitle, texts.emailError, closeOnly);
      return;
  }
}

}  // namespace

void AppManager::resendEmail(const Screen& from, const std::string& transactionId,
                             const std::string& rentalContractNo, const std::string& idmSession) {
  // Empty when nobody is signed in or when the saved user has no employee code.
  const std::string employeeCode =
      isUserSignedIn(false) ? loadSavedUser().employeeCode.value_or("") : "";
  const Value body = {{"TenantCode", tenantCode()},
                      {"TransactionId", transactionId},
                      {"EmployeeCode", employeeCode},
                      {"RentalContractNo", rentalContractNo},
                      {"IDMSession", idmSession}};
  // Offline mode stops here, before the loader or the request, with its own popup.
  if (isOfflineMode()) {
    showSubmitFailurePopup(from, localized("ATNoInternet", "No Internet"),
                           localized("AMNoInternet",
                                     "You appear to be offline. Please connect to the internet "
                                     "and try again or please make sure that your app is in "
                                     "online mode."),
                           [](std::optional<bool>) {});
    return;
  }
  // The loader is shown only when there is a screen; it is hidden again in the completion.
  if (from) showLoader(*from, true);
  // Looked up before the request and captured by value, so the callback does not look texts up
  // again.
  const ResendTexts texts{
      localized("EmailError", "Email could not be sent to member from the group."),
      localized("EmailSetupIsMissing",
                "Could not send notification due to setup is missing. Please contact "
                "Administrator."),
      localized("EmailMessage", "Email has been sent successfully to member from the group.")};
  auto procedure = std::make_shared<ResendEmailAPIProcedure>(
      ResendEmail::Request{body}, [from, texts](const Value& answer, int statusCode) {
        // Screens and the store's texts belong to the main queue.
        platform::dispatch::mainQueue().async([from, texts, answer, statusCode] {
          if (from) showLoader(*from, false);
          showResendAnswer(from, texts, answer, statusCode);
        });
      });
  // The header is on for this request, while generateToken turns it off.
  procedure->setHeader = true;
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

}  // namespace tallowmere
