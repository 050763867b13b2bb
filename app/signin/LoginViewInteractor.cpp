/*
 * Runs the sign-in screen's requests and field behaviour. login and loginWithAzure build a JSON
 * body with the tenant code and sync dates and hand it to a request procedure. Every answer goes
 * through handleLoginResponse, which logs each step and stops on offline, 503, non-2xx,
 * non-object, bad-token or inactive answers; otherwise it queues the sign-in list tasks and passes
 * the user to the presenter on the main queue. The screen is reached only through output's view(),
 * so screen calls are skipped once the view is gone. Completions capture shared_from_this(), so
 * the interactor must be owned by a shared_ptr, and it stays alive until its answer arrives.
 */
#include "app/signin/LoginViewInteractor.h"

#include "app/core/AppManager.h"
#include "app/core/BearerToken.h"
#include "app/core/LogManager.h"
#include "app/core/ServiceUnavailableAlert.h"
#include "app/core/URLSessionProcedure.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/procedures/AzureLoginAPIProcedure.h"
#include "app/procedures/LoginAPIProcedure.h"
#include "app/signin/SignInLists.h"
#include "app/signin/SignInTexts.h"
#include "app/ui/AppWideValues.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// Matches the tag the layout gives the password field; togglePasswordVisibility finds the field by
// it.
constexpr std::int64_t kPasswordFieldTag = 100;

// Every sign-in step is written to the user-event log through here.
void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

// Screen and presenter calls made from request completions go through this so they run on the main
// queue.
void onMain(std::function<void()> work) { platform::dispatch::mainQueue().async(std::move(work)); }

}  // namespace

void LoginViewInteractor::setTextFields(
    std::vector<std::shared_ptr<platform::ui::UITextField>> fields) {
  textFields = std::move(fields);
}

void LoginViewInteractor::togglePasswordVisibility(platform::ui::UIGestureRecognizer& recognizer) {
  // Visible means secure entry off, so the field gets the negation of the new state. Only the
  // first field tagged 100 changes; with no such field, the icon still changes.
  isPasswordVisible = !isPasswordVisible;
  for (const auto& field : textFields) {
    if (field && field->tag() == kPasswordFieldTag) {
      field->setSecureTextEntry(!isPasswordVisible);
      break;
    }
  }
  // The icon is swapped only when the tapped view is an image view: the open eye while the
  // password shows, the hidden-eye icon otherwise.
  if (auto eye = std::dynamic_pointer_cast<platform::ui::UIImageView>(recognizer.view())) {
    eye->setImage(platform::ui::UIImage::named(isPasswordVisible ? "eye_icon" : "eye_hide_icon"));
  }
}

void LoginViewInteractor::textFieldDidBeginEditing(platform::ui::UITextField& textField) {
  if (const auto view = output ? output->view() : nullptr) view->highlightField(textField);
}

void LoginViewInteractor::textFieldDidEndEditing(platform::ui::UITextField& textField) {
  if (const auto view = output ? output->view() : nullptr) view->unhighlightField(textField);
}

void LoginViewInteractor::login(const std::string& userName, const std::string& password) {
  auto& manager = AppManager::shared();
  // Email stays empty and both sync dates take the app's defaults. The password travels in the
  // body and in the credentials, and its presence there later selects the password presentation.
  Value body = {{"TenantCode", tenantCode()},
                {"Email", ""},
                {"Password", password},
                {"UserName", userName},
                {"LastConfigSyncDate", manager.defaultSyncValues},
                {"LastRoleSyncDate", manager.defaultSyncValues}};
  sendLoginRequest(std::move(body), {userName, password, ""});
}

void LoginViewInteractor::sendLoginRequest(Value body, Credentials credentials) {
  // Offline, nothing is sent: the no-internet pop-up shows and the call ends.
  if (!AppManager::shared().isConnected()) {
    if (const auto view = output ? output->view() : nullptr) {
      view->showFailurePopup(localized(texts::noInternetTitle), localized(texts::noInternetMessage),
                             false);
    }
    return;
  }
  platform::operations::ProcedureQueue queue;
  queue.add(std::make_shared<LoginAPIProcedure>(
      Login::Request{std::move(body)},
      [self = shared_from_this(), credentials](const Value& json, int statusCode) {
        self->handleLoginResponse(json, statusCode, credentials);
      }));
}

void LoginViewInteractor::loginWithAzure(const std::string& userName,
                                         const std::string& accessToken) {
  auto& manager = AppManager::shared();
  // The Azure AD body carries no password, an empty employee code and IsAzureAD true. It is sent
  // without a connectivity check, and its credentials hold no password, which later selects the
  // Azure AD presentation.
  Value body = {{"TenantCode", tenantCode()},
                {"EmployeeCode", ""},
                {"IsAzureAD", true},
                {"UserName", userName},
                {"LastConfigSyncDate", manager.defaultSyncValues},
                {"LastRoleSyncDate", manager.defaultSyncValues}};
  platform::operations::ProcedureQueue queue;
  queue.add(std::make_shared<AzureLoginAPIProcedure>(
      AzureLogin::Request{std::move(body)},
      [self = shared_from_this(), credentials = Credentials{userName, std::nullopt, accessToken}](
          const Value& json, int statusCode) {
        self->handleLoginResponse(json, statusCode, credentials);
      }));
}

void LoginViewInteractor::handleLoginResponse(const Value& json, int statusCode,
                                              const Credentials& credentials) {
  // Checks run in a fixed order and the first match ends the call: offline answer, 503, any status
  // other than 200 or 201, a non-object body, a malformed token, an inactive user.
  if (isOfflineAnswer(json, statusCode)) {
    onMain([self = shared_from_this()] {
      if (const auto view = self->output ? self->output->view() : nullptr) {
        view->showFailurePopup(localized(texts::noInternetTitle),
                               localized(texts::noInternetMessage), false);
      }
    });
    return;
  }
  if (statusCode == 503) {
    // The request layer shows its own service-unavailable alert.
    hideLoader();
    return;
  }
  // A 204 lands here too: showLoginFailure(204, true) shows the invalid-credentials text and lets
  // the pop-up reload the environment.
  if (statusCode != 200 && statusCode != 201) {
    journey("User validate API failed with status code: " + std::to_string(statusCode));
    showLoginFailure(statusCode, true);
    return;
  }
  // Appended, not literal + temporary: GCC 12 at -O3 reports a bogus out-of-bounds copy there.
  std::string success = "User validate API success with : ";
  journey(success.append(std::to_string(statusCode)));
  if (!json.is_object()) {
    // Nothing to sign in with: the same as a refused request.
    showLoginFailure(statusCode, true);
    return;
  }
  const LoginDetails user(json);
  // A missing token is checked as an empty string.
  if (!BearerToken::isWellFormed(user.jwtToken.value_or(""))) {
    // A token no header can carry is no answer: nothing is kept, and the person hears that the
    // service can't be reached, not that the password was wrong.
    journey("JWT Token is unusable");
    hideLoader();
    showServiceUnavailableAlert();
    return;
  }
  // Anything but true counts as inactive; with status 200, showLoginFailure(200, false) then shows
  // the inactive-user text.
  if (user.isActive != true) {
    journey("User is Inactive");
    showLoginFailure(statusCode, false);
    return;
  }
  journey("User is active");
  // The sign-in list tasks are queued from the answer before the presenter starts the session.
  queueSignInListTasks(json);
  // The user and credentials are copied into the task; a present password selects the password
  // presentation, an absent one the Azure AD one.
  onMain([self = shared_from_this(), user, credentials] {
    if (!self->output) return;
    if (credentials.password) {
      self->output->presentLoginSuccess(user, credentials.userName, *credentials.password);
    } else {
      self->output->presentAzureLoginSuccess(user, credentials.userName);
    }
  });
  // Posted after the presentation on the same main queue, so the loader hides once the session
  // start has run.
  onMain([self = shared_from_this()] { self->hideLoader(); });
}

void LoginViewInteractor::showLoginFailure(int statusCode, bool requestFailed) {
  // Runs its work on the main queue, so callers on the request's thread can use it.
  onMain([self = shared_from_this(), statusCode, requestFailed] {
    // The server answered: its word counts, offline mode or not.
    const auto title = localized(texts::errorTitle);
    auto message = localized(texts::invalidCredentials);
    // Example: a refused request with 401 gives the invalid-credentials text; an inactive user
    // answered with 200 gives the inactive-user text.
    if (!requestFailed && statusCode == 200) message = localized(texts::inactiveUser);
    if (const auto view = self->output ? self->output->view() : nullptr) {
      view->showFailurePopup(title, message, statusCode == 204);
    }
  });
}

void LoginViewInteractor::hideLoader() {
  if (const auto view = output ? output->view() : nullptr) view->hideLoader();
}

}  // namespace tallowmere
