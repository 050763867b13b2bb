#include "app/signin/LoginViewController.h"
#include "app/signin/SignInLayouts.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::CGRect;
using platform::ui::NSLayoutConstraint;
using platform::ui::UIButton;
using platform::ui::UIColor;
using platform::ui::UIControl;
using platform::ui::UIFont;
using platform::ui::UIImage;
using platform::ui::UIImageView;
using platform::ui::UILabel;
using platform::ui::UITextField;
using platform::ui::UIView;

constexpr UIColor kRestingUnderline{208.0 / 255, 207.0 / 255, 208.0 / 255, 1};
constexpr UIColor kThemeRed{167.0 / 255, 30.0 / 255, 35.0 / 255, 1};

template <class T, class... Args>
std::shared_ptr<T> add(platform::ui::NibBuilder& nib, UIView& parent, Args&&... args) {
  auto view = nib.make<T>(std::forward<Args>(args)...);
  parent.addSubview(view);
  return view;
}

std::shared_ptr<UILabel> caption(platform::ui::NibBuilder& nib, UIView& root, CGRect frame,
                                 const char* text, CGFloat size) {
  auto label = add<UILabel>(nib, root, frame);
  label->setText(text);
  label->setFont(UIFont::systemFont(size));
  return label;
}

std::shared_ptr<UITextField> field(platform::ui::NibBuilder& nib, UIView& root, CGRect frame) {
  auto textField = add<UITextField>(nib, root, frame);
  textField->setFont(UIFont::systemFont(18));
  return textField;
}

std::shared_ptr<UIView> underline(platform::ui::NibBuilder& nib, UIView& root, CGRect frame) {
  auto line = add<UIView>(nib, root, frame);
  line->setBackgroundColor(kRestingUnderline);
  return line;
}

// A touch-up action that reaches the screen while it lives.
UIControl::Action screenAction(LoginViewController& screen, void (LoginViewController::*action)()) {
  const auto weakScreen = std::weak_ptr<LoginViewController>(
      std::dynamic_pointer_cast<LoginViewController>(screen.shared_from_this()));
  return [weakScreen, action](UIControl&) {
    if (const auto shown = weakScreen.lock()) ((*shown).*action)();
  };
}

}  // namespace

void layOutLoginView(platform::ui::NibBuilder& nib, LoginViewController& screen) {
  auto root = nib.make<UIView>(CGRect(0, 0, 375, 667));
  root->setBackgroundColor(UIColor::white());

  auto image = add<UIImageView>(nib, *root, UIImage::named("login_logo"));
  image->setFrame(CGRect(87, 60, 200, 100));
  screen.loginImageView = image;

  // The credential controls show from the start: offline the set-up step never runs.
  screen.userNameLbl = caption(nib, *root, CGRect(30, 190, 315, 20), "Username", 14);
  screen.userNameTxtFld = field(nib, *root, CGRect(30, 212, 315, 36));
  screen.userNameBottomView = underline(nib, *root, CGRect(30, 248, 315, 1));
  screen.passwordLbl = caption(nib, *root, CGRect(30, 265, 315, 20), "Password", 14);
  auto password = field(nib, *root, CGRect(30, 287, 280, 36));
  password->setTag(100);
  password->setSecureTextEntry(true);
  screen.passwordTxtFld = password;
  auto eye = add<UIImageView>(nib, *root, UIImage::named("eye_hide_icon"));
  eye->setFrame(CGRect(318, 293, 24, 24));
  screen.eyeIconView = eye;
  screen.passwordBottomView = underline(nib, *root, CGRect(30, 323, 315, 1));

  auto signIn = add<UIButton>(nib, *root, CGRect(30, 360, 315, 40));
  signIn->setTitle("SIGN IN");
  signIn->setBackgroundColor(kThemeRed);
  signIn->setTitleColor(UIColor::white());
  signIn->addAction(screenAction(screen, &LoginViewController::logInButtonAction),
                    UIControl::touchUpInside);
  screen.logInButton = signIn;

  auto azureArea = add<UIView>(nib, *root, CGRect(30, 415, 315, 50));
  azureArea->setHidden(true);
  auto azureButton = add<UIButton>(nib, *azureArea, CGRect(0, 5, 315, 40));
  azureButton->setTitle("Sign in with Microsoft");
  azureButton->setTitleColor(UIColor::black());
  azureButton->addAction(screenAction(screen, &LoginViewController::loginWithAzureAction),
                         UIControl::touchUpInside);
  screen.azureLoginView = azureArea;

  screen.forgotPasswordLbl =
      caption(nib, *root, CGRect(30, 560, 315, 20), "Forgot your Password ?", 16);
  auto trouble = add<UIButton>(nib, *root, CGRect(30, 595, 315, 30));
  trouble->setTitle("Trouble signing in?");
  trouble->setTitleColor(kThemeRed);
  trouble->addAction(screenAction(screen, &LoginViewController::troubleSigningButtonAction),
                     UIControl::touchUpInside);
  screen.troubleSigningInButton = trouble;
  auto version = caption(nib, *root, CGRect(30, 635, 315, 16), "", 12);
  screen.versionLbl = version;

  auto forgotBottom = NSLayoutConstraint::make(
      trouble, NSLayoutConstraint::Attribute::top, NSLayoutConstraint::Relation::equal,
      screen.forgotPasswordLbl.get(), NSLayoutConstraint::Attribute::bottom, 1, 25);
  auto troubleBottom = NSLayoutConstraint::make(version, NSLayoutConstraint::Attribute::top,
                                                NSLayoutConstraint::Relation::equal, trouble,
                                                NSLayoutConstraint::Attribute::bottom, 1, 20);
  root->addConstraints({forgotBottom, troubleBottom});
  screen.forgotBottom = forgotBottom;
  screen.bottomTroubleSigning = troubleBottom;

  screen.setView(root);
}

}  // namespace tallowmere
