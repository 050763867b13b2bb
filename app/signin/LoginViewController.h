#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/SplashScreen.h"
#include "app/signin/AzureLoginDelegate.h"
#include "app/signin/LoginViewProtocols.h"
#include "app/ui/Outlet.h"
#include "platform/json/JsonFwd.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class NSLayoutConstraint;
class UIButton;
class UIGestureRecognizer;
class UIImage;
class UIImageView;
class UILabel;
class UITextField;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// The sign-in screen: user name and password, sign-in, the password eye, forgot password,
// trouble signing in, the Azure AD area, the tenant's image and the version line. It signs in
// offline against the keychain's credentials or online through its interactor, and lays itself
// out from the sign-in environment it fetches each time it is about to show.
class LoginViewController : public platform::ui::UIViewController,
                            public LoginViewPresenterOutput,
                            public AzureLoginDelegate {
 public:
  // The scene "LoginViewController" of storyboard "Onboarding"; a plain screen when that scene
  // is not a sign-in screen.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  // Puts the sign-in scenes in storyboard "Onboarding" (done once, by instantiate at the latest).
  static void registerScenes();

  std::string_view className() const override { return "Tallowmere.LoginViewController"; }

  // --- Outlets ---
  Outlet<platform::ui::NSLayoutConstraint> forgotBottom;
  Outlet<platform::ui::NSLayoutConstraint> bottomTroubleSigning;
  Outlet<platform::ui::UIImageView> loginImageView;
  Outlet<platform::ui::UILabel> userNameLbl;
  Outlet<platform::ui::UILabel> passwordLbl;
  Outlet<platform::ui::UITextField> userNameTxtFld;
  Outlet<platform::ui::UITextField> passwordTxtFld;
  Outlet<platform::ui::UIView> userNameBottomView;
  Outlet<platform::ui::UIView> passwordBottomView;
  Outlet<platform::ui::UIButton> logInButton;
  Outlet<platform::ui::UIButton> troubleSigningInButton;
  Outlet<platform::ui::UIImageView> eyeIconView;
  Outlet<platform::ui::UILabel> forgotPasswordLbl;
  Outlet<platform::ui::UILabel> versionLbl;
  Outlet<platform::ui::UIView> azureLoginView;

  bool hideNavigationBar = false;
  std::optional<SplashScreen::ViewModel> splashViewModel;
  std::shared_ptr<LoginViewRouterInput> router;
  std::shared_ptr<LoginViewControllerOutput> output;

  // --- Life cycle ---
  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // --- Actions ---
  void logInButtonAction();
  void loginWithAzureAction();
  void troubleSigningButtonAction();
  void eyeIconAction(platform::ui::UIGestureRecognizer& recognizer);
  void userNameAction();
  void passwordAction();
  void forgotPasswordAction();

  // Lays the screen out from the stored sign-in environment; on the main queue.
  void setupView();

  // --- LoginViewPresenterOutput ---
  void showFailurePopup(const std::string& title, const std::string& message, bool reload) override;
  void hideLoader() override;
  void highlightField(platform::ui::UITextField& field) override;
  void unhighlightField(platform::ui::UITextField& field) override;
  // This screen as the presenter refers to it.
  std::weak_ptr<LoginViewPresenterOutput> presenterOutput();

  // --- AzureLoginDelegate ---
  void azureLoginSucceeded(const std::string& userName, const std::string& accessToken) override;
  void azureLoginFailed(const std::string& message) override;
  void showAzureLoginError(const std::string& message);

  // --- Sign-in environment and image ---
  // Asks the server for the tenant's sign-in environment, or only shows the cached image when
  // there is no connection.
  void fetchADEnvironment();
  // The environment answer, on the request's thread. Without the screen only the stores happen.
  static void handleADEnvironmentResponse(const std::weak_ptr<LoginViewController>& screen,
                                          const platform::json::Value& json, int statusCode);
  // Downloads the image at `imageURL`, or shows the cached one when offline.
  void loadLoginImage(const std::string& imageURL, bool adEnabled, const std::string& modifiedDate);
  // The download's end, on its thread: a new image goes into the cache (and its date into the
  // defaults once kept) and to the screen, which is then set up.
  static void handleLoginImageDownload(const std::weak_ptr<LoginViewController>& screen,
                                       std::shared_ptr<platform::ui::UIImage> image, bool adEnabled,
                                       const std::string& modifiedDate);

 private:
  void configureFonts();
  void setButtonTitles();
  void setCredentialControlsHidden(bool hidden);
  // The message of the first empty field, or nothing when both are filled.
  std::optional<std::string> validateCredentials() const;
  void continueSignIn(const std::string& userName, const std::string& password);
  void signInOnline(const std::string& userName, const std::string& password);
  // Shows the loader on a later turn of the main queue, while the screen lives.
  void queueLoader();
  void openForgotPassword();
  void openTroubleSigningIn();
  void openSettingsForTroubleSigningIn();
  void showSettingsRequiredPopup();
  void setVersionLabel();
  std::shared_ptr<LoginViewController> sharedScreen();
};

}  // namespace tallowmere
