#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class UIGestureRecognizer;
class UITextField;
}  // namespace platform::ui

namespace tallowmere {

struct LoginDetails;
class LoginViewController;

// The sign-in screen's interactor, as the screen sees it.
class LoginViewControllerOutput {
 public:
  virtual ~LoginViewControllerOutput() = default;
  // The screen's two fields, user name first; the password field carries tag 100.
  virtual void setTextFields(std::vector<std::shared_ptr<platform::ui::UITextField>> fields) = 0;
  virtual void togglePasswordVisibility(platform::ui::UIGestureRecognizer& recognizer) = 0;
  virtual void login(const std::string& userName, const std::string& password) = 0;
  virtual void loginWithAzure(const std::string& userName, const std::string& accessToken) = 0;
};

// The screen, as the presenter and the interactor reach it. Callable from any queue: each
// operation does its work on the main queue.
class LoginViewPresenterOutput {
 public:
  virtual ~LoginViewPresenterOutput() = default;
  // Hides the loader and shows the failure pop-up; closing it with `reload` fetches the sign-in
  // environment again.
  virtual void showFailurePopup(const std::string& title, const std::string& message,
                                bool reload) = 0;
  virtual void hideLoader() = 0;
  virtual void highlightField(platform::ui::UITextField& field) = 0;
  virtual void unhighlightField(platform::ui::UITextField& field) = 0;
};

// The presenter, as the interactor sees it.
class LoginViewInteractorOutput {
 public:
  virtual ~LoginViewInteractorOutput() = default;
  // The session start after a password sign-in, or after an Azure AD one. On the main queue.
  virtual void presentLoginSuccess(const LoginDetails& user, const std::string& userName,
                                   const std::string& password) = 0;
  virtual void presentAzureLoginSuccess(const LoginDetails& user, const std::string& userName) = 0;
  // The screen, while it exists.
  virtual std::shared_ptr<LoginViewPresenterOutput> view() const = 0;
};

// Where the sign-in screen leads through its router.
class LoginViewRouterInput {
 public:
  virtual ~LoginViewRouterInput() = default;
  // The settings screen in its trouble-signing-in form, pushed on the screen's navigation.
  virtual void routeToTroubleSigningIn(LoginViewController& source) = 0;
};

}  // namespace tallowmere
