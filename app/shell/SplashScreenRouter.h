#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/json/JsonFwd.h"

namespace platform::ui {
class UINavigationController;
}

namespace tallowmere {

struct LoginDetails;

using NavigationControllerPtr = std::shared_ptr<platform::ui::UINavigationController>;

// What the splash screen asks of its router once it has decided that a stored user goes on.
class SplashScreenRouterInput {
 public:
  virtual ~SplashScreenRouterInput() = default;
  // Signs a stored user in again with the keychain's credentials, or shows the sign-in screen.
  virtual void routeToFirstScreen(NavigationControllerPtr navigationController) = 0;
  virtual void silentLogin(const std::string& userName, const std::string& password,
                           NavigationControllerPtr navigationController) = 0;
  // By the Azure AD user name alone; no Azure AD token is fetched.
  virtual void silentAzureLogin(const std::string& userName,
                                NavigationControllerPtr navigationController) = 0;
};

// Finishes start-up for a stored user: validates the user again with the server without showing
// anything, stores the menus, configuration and authorisations of the answer, saves the user,
// sets up the trace header and goes home. A rejection clears the session and pushes the sign-in
// screen on the given navigation controller; no usable answer keeps the session and offers to
// try again. Create it with std::make_shared; a sign-in
// in flight keeps the router alive.
class SplashScreenRouter final : public SplashScreenRouterInput,
                                 public std::enable_shared_from_this<SplashScreenRouter> {
 public:
  void routeToFirstScreen(NavigationControllerPtr navigationController) override;
  void silentLogin(const std::string& userName, const std::string& password,
                   NavigationControllerPtr navigationController) override;
  void silentAzureLogin(const std::string& userName,
                        NavigationControllerPtr navigationController) override;

  // Why a failed sign-in sends the user to the sign-in screen: the inactive-user text only for an
  // inactive user answered with 200, else the invalid-credentials text.
  static std::string failureText(int statusCode, bool inactiveUser);

 private:
  // Which sign-in an answer belongs to, with the credentials it was made with.
  struct SignIn {
    bool azure = false;
    std::string userName;
    std::string password;
    NavigationControllerPtr navigationController;
  };

  // Sends the silent sign-in; a retry sends the same again.
  void signInAgain(SignIn signIn);
  // No usable answer: keeps the session and offers to try again.
  void serviceUnreachable(const SignIn& signIn);
  // The procedure's completion: hands the answer to handleAnswer.
  std::function<void(const platform::json::Value&, int)> answerHandler(SignIn signIn);
  // On the procedure's thread.
  void handleAnswer(const SignIn& signIn, const platform::json::Value& json, int statusCode);
  void completeLogin(const SignIn& signIn, const LoginDetails& user);
  void failLogin(const SignIn& signIn, int statusCode, bool inactiveUser);
};

}  // namespace tallowmere
