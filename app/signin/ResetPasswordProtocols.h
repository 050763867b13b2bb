#pragma once

#include <string>

namespace tallowmere {

struct UserProfileDetails;

// The reset screen's interactor, as the screen sees it.
class ResetPasswordViewControllerOutput {
 public:
  virtual ~ResetPasswordViewControllerOutput() = default;
  virtual void resetPassword(const std::string& userName) = 0;
};

// The presenter, as the interactor sees it. Callable on the request's thread.
class ResetPasswordInteractorOutput {
 public:
  virtual ~ResetPasswordInteractorOutput() = default;
  // The server's answer about the user: a user id of 0 means no such user.
  virtual void presentResetPasswordResult(const UserProfileDetails& details) = 0;
  virtual void presentResetPasswordFailure() = 0;
};

// The screen, as the presenter reaches it; each operation does its work on the main queue.
class ResetPasswordPresenterOutput {
 public:
  virtual ~ResetPasswordPresenterOutput() = default;
  virtual void displaySuccess(const std::string& title, const std::string& message) = 0;
  // The failure pop-up with `firstText` as its message and `secondText` as its title.
  virtual void displayError(const std::string& firstText, const std::string& secondText) = 0;
  virtual void hideLoader() = 0;
};

// The reset screen leads nowhere by itself.
class ResetPasswordRouterInput {
 public:
  virtual ~ResetPasswordRouterInput() = default;
};

}  // namespace tallowmere
