/*
 * Builds the sign-in screen in code. Each control is made by the nib builder, placed on the shared
 * sign-in column at a fixed vertical offset on a 375 by 667 root, and stored in the screen's
 * outlet fields. Buttons reach the screen through weak touch-up actions, and the Azure AD area
 * starts hidden. Two vertical gaps are kept as constraints so the small-screen layout can adjust
 * them. The root becomes the screen's view last, after every control is placed.
 */
#include "app/signin/LoginViewController.h"
#include "app/signin/SignInColumn.h"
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

// Colour components are 0–255 values divided by 255; the red matches the reset screen's button.
constexpr UIColor kRestingUnderline{208.0 / 255, 207.0 / 255, 208.0 / 255, 1};
constexpr UIColor kThemeRed{167.0 / 255, 30.0 / 255, 35.0 / 255, 1};

std::shared_ptr<UILabel> caption(platform::ui::NibBuilder& nib, const char* text, CGFloat size) {
  auto label = nib.make<UILabel>(CGRect());
  label->setText(text);
  label->setFont(UIFont::systemFont(size));
  return label;
}

std::shared_ptr<UITextField> field(platform::ui::NibBuilder& nib) {
  auto textField = nib.make<UITextField>(CGRect());
  textField->setFont(UIFont::systemFont(18));
  return textField;
}

std::shared_ptr<UIView> underline(platform::ui::NibBuilder& nib) {
  auto line = nib.make<UIView>(CGRect());
  line->setBackgroundColor(kRestingUnderline);
  return line;
}

// A touch-up action that reaches the screen while it lives.
UIControl::Action screenAction(LoginViewController& screen, void (LoginViewController::*action)()) {
  // shared_from_this requires the screen to already be owned by a shared_ptr. Holding it weakly
  // stops the screen, which owns the button that owns this action, from keeping itself alive.
  const auto weakScreen = std::weak_ptr<LoginViewController>(
      std::dynamic_pointer_cast<LoginViewController>(screen.shared_from_this()));
  return [weakScreen, action](UIControl&) {
    // Once the screen is gone, a tap does nothing.
    if (const auto shown = weakScreen.lock()) ((*shown).*action)();
  };
}

}  // namespace

void layOutLoginView(platform::ui::NibBuilder& nib, LoginViewController& screen) {
  auto root = nib.make<UIView>(CGRect(0, 0, 375, 667));
  root->setBackgroundColor(UIColor::white());
  const SignInColumn column(*root);

  auto image = nib.make<UIImageView>(UIImage::named("login_logo"));
  // A wordmark or the tenant's picture, whatever its shape, whole in the box.
  image->setContentMode(UIView::ContentMode::scaleAspectFit);
  column.centre(image, 60, {200, 100});
  screen.loginImageView = image;

  // The credential controls show from the start: offline the set-up step never runs.
  auto userNameCaption = caption(nib, "Username", 14);
  screen.userNameLbl = userNameCaption;
  // Rows stack on fixed offsets: the caption at 190 is 20 high, and the field starts at 212 and is
  // 36 high, so its underline sits at 212 + 36 = 248.
  column.place(userNameCaption, 190, 20);
  auto userName = field(nib);
  screen.userNameTxtFld = userName;
  column.place(userName, 212, 36);
  auto userNameLine = underline(nib);
  screen.userNameBottomView = userNameLine;
  column.place(userNameLine, 248, 1);
  auto passwordCaption = caption(nib, "Password", 14);
  screen.passwordLbl = passwordCaption;
  column.place(passwordCaption, 265, 20);
  auto password = field(nib);
  // Tag 100 is what the interactor looks for when the eye is tapped. The field starts hidden,
  // matching the hidden-eye icon.
  password->setTag(100);
  password->setSecureTextEntry(true);
  column.place(password, 287, 36, SignInColumn::kInset, 65);
  screen.passwordTxtFld = password;
  auto eye = nib.make<UIImageView>(UIImage::named("eye_hide_icon"));
  // The 24 by 24 eye starts at 293, 6 points below the password field's top at 287.
  column.trail(eye, 293, {24, 24}, 33);
  screen.eyeIconView = eye;
  auto passwordLine = underline(nib);
  screen.passwordBottomView = passwordLine;
  // 287 + 36 = 323, so the underline sits directly below the password field.
  column.place(passwordLine, 323, 1);

  auto signIn = nib.make<UIButton>(CGRect());
  signIn->setTitle("SIGN IN");
  signIn->setBackgroundColor(kThemeRed);
  signIn->setTitleColor(UIColor::white());
  signIn->addAction(screenAction(screen, &LoginViewController::logInButtonAction),
                    UIControl::touchUpInside);
  column.place(signIn, 360, 40);
  screen.logInButton = signIn;

  auto azureArea = nib.make<UIView>(CGRect());
  azureArea->setHidden(true);
  column.place(azureArea, 415, 50);
  auto azureButton = nib.make<UIButton>(CGRect(0, 5, 315, 40));
  azureButton->setTitle("Sign in with Microsoft");
  azureButton->setTitleColor(UIColor::black());
  azureButton->addAction(screenAction(screen, &LoginViewController::loginWithAzureAction),
                         UIControl::touchUpInside);
  // The button must be inside the area before the constraints are activated, since the anchors
  // need a common ancestor. With autoresizing translation off, the constraints rather than the
  // initial frame set its place: 5 from the top and 40 high inside the 50-high area.
  azureArea->addSubview(azureButton);
  azureButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  NSLayoutConstraint::activate({
      azureButton->leadingAnchor().constraintEqualTo(azureArea->leadingAnchor()),
      azureButton->trailingAnchor().constraintEqualTo(azureArea->trailingAnchor()),
      azureButton->topAnchor().constraintEqualTo(azureArea->topAnchor(), 5),
      azureButton->heightAnchor().constraintEqualToConstant(40),
  });
  screen.azureLoginView = azureArea;

  auto forgot = caption(nib, "Forgot your Password ?", 16);
  screen.forgotPasswordLbl = forgot;
  column.place(forgot, 560, 20);
  auto trouble = nib.make<UIButton>(CGRect());
  trouble->setTitle("Trouble signing in?");
  trouble->setTitleColor(kThemeRed);
  trouble->addAction(screenAction(screen, &LoginViewController::troubleSigningButtonAction),
                     UIControl::touchUpInside);
  column.stretch(trouble, 30);
  screen.troubleSigningInButton = trouble;
  auto version = caption(nib, "", 12);
  column.stretch(version, 16);
  screen.versionLbl = version;

  // The small-screen layout tightens these two gaps.
  auto forgotBottom = trouble->topAnchor().constraintEqualTo(forgot->bottomAnchor(), 25);
  auto troubleBottom = version->topAnchor().constraintEqualTo(trouble->bottomAnchor(), 20);
  // Both gaps are measured from the bottom of the view above: the trouble button 25 below the
  // forgot label, the version label 20 below the button.
  NSLayoutConstraint::activate({forgotBottom, troubleBottom});
  screen.forgotBottom = forgotBottom;
  screen.bottomTroubleSigning = troubleBottom;

  // Set last so the screen gets a fully built view.
  screen.setView(root);
}

}  // namespace tallowmere
