#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/MainViewController.h"
#include "app/shell/SplashScreen.h"
#include "app/signin/ResetPasswordProtocols.h"
#include "app/ui/Outlet.h"

namespace platform::ui {
class UIButton;
class UIImageView;
class UILabel;
class UITextField;
}  // namespace platform::ui

namespace tallowmere {

// The password-reset screen: a user name and a button that asks the server to e-mail a reset
// link. Pushed by the sign-in screen, which hands it the sign-in image.
class ResetPasswordViewController : public MainViewController, public ResetPasswordPresenterOutput {
 public:
  std::string_view className() const override { return "Tallowmere.ResetPasswordViewController"; }

  Outlet<platform::ui::UIImageView> imageView;
  Outlet<platform::ui::UILabel> userNameLbl;
  Outlet<platform::ui::UITextField> userNameTxtFld;
  Outlet<platform::ui::UIButton> resetPasswordButton;
  std::shared_ptr<ResetPasswordRouterInput> router;
  std::shared_ptr<ResetPasswordViewControllerOutput> output;
  std::optional<SplashScreen::ViewModel> splashViewModel;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // The shared bar, whatever is asked: the capitalized title, a back button, no menu and no
  // troubleshooting icon.
  void setNavigationBar(const std::string& title, bool showBack, bool showMenu,
                        bool showTroubleshoot) override;
  void resetPasswordButtonAction();
  void goBack() override;

  // --- ResetPasswordPresenterOutput ---
  void displaySuccess(const std::string& title, const std::string& message) override;
  void displayError(const std::string& firstText, const std::string& secondText) override;
  void hideLoader() override;
  std::weak_ptr<ResetPasswordPresenterOutput> presenterOutput();

 private:
  void setUpFonts();
  void setUpTexts();
  // The message when the field is empty.
  std::optional<std::string> validateUserName() const;
  std::shared_ptr<ResetPasswordViewController> sharedScreen();
};

}  // namespace tallowmere
