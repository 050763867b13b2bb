/*
 * Turns the interactor's reset answer into what the screen shows: a user id of 0 gets the
 * invalid-user-name error, any other id gets the reset-link success, and a failed request only
 * hides the loader.
 */
#include "app/signin/ResetPasswordPresenter.h"

#include "app/model/UserProfileDetails.h"
#include "app/signin/SignInTexts.h"

namespace tallowmere {

void ResetPasswordPresenter::presentResetPasswordResult(const UserProfileDetails& details) {
  const auto view = output.lock();
  // The screen is held weakly, so once it is gone the result is dropped.
  if (!view) return;
  if (details.userId == 0) {
    view->displayError(localized(texts::errorTitle), localized(texts::invalidUserName));
  } else {
    view->displaySuccess(localized(texts::successTitle), localized(texts::resetLinkSent));
  }
}

void ResetPasswordPresenter::presentResetPasswordFailure() {
  if (const auto view = output.lock()) view->hideLoader();
}

}  // namespace tallowmere
