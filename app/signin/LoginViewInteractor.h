#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/signin/LoginViewProtocols.h"
#include "platform/json/JsonFwd.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

// Sends the sign-in request (user name and password, or an Azure AD user) and stores what the
// answer carries before handing the user record to the presenter; reports failures on the
// screen. Also the delegate of the screen's two fields and the keeper of the eye's state.
class LoginViewInteractor final : public LoginViewControllerOutput,
                                  public platform::ui::UITextFieldDelegate,
                                  public std::enable_shared_from_this<LoginViewInteractor> {
 public:
  // Who asked to sign in: a password sign-in carries the password, an Azure AD one the token
  // (which travels with the completion only and is never sent).
  struct Credentials {
    std::string userName;
    std::optional<std::string> password;
    std::string accessToken;
  };

  std::shared_ptr<LoginViewInteractorOutput> output;
  bool isPasswordVisible = false;
  std::vector<std::shared_ptr<platform::ui::UITextField>> textFields;

  void setTextFields(std::vector<std::shared_ptr<platform::ui::UITextField>> fields) override;
  void togglePasswordVisibility(platform::ui::UIGestureRecognizer& recognizer) override;
  void login(const std::string& userName, const std::string& password) override;
  void loginWithAzure(const std::string& userName, const std::string& accessToken) override;

  void textFieldDidBeginEditing(platform::ui::UITextField& textField) override;
  void textFieldDidEndEditing(platform::ui::UITextField& textField) override;

  // The one handler of both sign-in answers, on the request's thread.
  void handleLoginResponse(const platform::json::Value& json, int statusCode,
                           const Credentials& credentials);

 private:
  void sendLoginRequest(platform::json::Value body, Credentials credentials);
  // On the main queue: the invalid-credentials or offline texts, or the inactive-user message
  // for an inactive user answered with 200. A 204 lets the pop-up reload the environment.
  void showLoginFailure(int statusCode, bool requestFailed);
  // The screen hops to the main queue itself.
  void hideLoader();
};

}  // namespace tallowmere
