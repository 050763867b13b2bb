#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "app/signin/LoginViewController.h"
#include "devserver/DevServer.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/OnlineSwitch.h"
#include "tests/support/TempHome.h"

namespace platform::ui {
class UILabel;
class UIWindow;
}  // namespace platform::ui

namespace tests {

// The texts of a pop-up on screen.
struct PopupTexts {
  std::string title;
  std::string message;
};

// A fresh app home, UI (virtual clock), store and app-wide manager; the demo development server
// as the service URL with the demo tenant in the settings; a reachable network until a test
// says otherwise.
class SignInTest : public ::testing::Test {
 public:
  SignInTest();
  ~SignInTest() override;

  // A sign-in screen at the root of a navigation controller in the key window, once its
  // environment step has ended.
  std::shared_ptr<tallowmere::LoginViewController> showLoginScreen();
  // The network as the reachability listener leaves it when it drops.
  void goOffline();
  // Types the credentials and taps the sign-in button.
  void typeAndSignIn(const std::string& userName, const std::string& password);

  // Pumps the main queue until `done` holds; false after 10 s.
  static bool waitFor(const std::function<bool()>& done);
  // Pumps until no server call is under way and what the calls handed to the main queue has run;
  // false after 10 s.
  static bool finishServerCalls();

  static bool isHome();
  static bool loaderShown();
  // The failure, success or validation pop-up on screen, if any.
  static std::optional<PopupTexts> failurePopup();
  static std::optional<PopupTexts> successPopup();
  static std::optional<std::string> validationPopup();
  // Taps the OK button of the failure pop-up.
  static bool closeFailurePopup();

  std::vector<tallowmere::devserver::RecordedRequest> requestsTo(std::string_view path);
  tallowmere::devserver::DevServer& server() { return devServer.server(); }
  // The demo sign-in answer of a user, as the server would give it, for scripting.
  nlohmann::json demoAnswer(const std::string& userName);

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  DemoDevServer devServer;
  OnlineSwitch online = makeOnlineSwitch();
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
  std::shared_ptr<tallowmere::LoginViewController> screen;
};

inline constexpr const char* kSignInPath = "user/ValidateAppUser";
inline constexpr const char* kEnvironmentPath = "User/GetADEnvironment";
inline constexpr const char* kResetPath = "User/GenerateLinkForgotPassword";

}  // namespace tests
