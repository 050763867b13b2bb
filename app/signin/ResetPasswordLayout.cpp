/*
 * Builds the reset-password screen in code on the same column as the sign-in screen: logo,
 * user-name caption and field, and a reset button. Each control is stored in the screen's outlets
 * before the root becomes its view.
 */
#include "app/signin/ResetPasswordViewController.h"
#include "app/signin/SignInColumn.h"
#include "app/signin/SignInLayouts.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

void layOutResetPasswordView(platform::ui::NibBuilder& nib, ResetPasswordViewController& screen) {
  using namespace platform::ui;
  auto root = nib.make<UIView>(CGRect(0, 0, 375, 667));
  root->setBackgroundColor(UIColor::white());

  const SignInColumn column(*root);

  auto image = nib.make<UIImageView>(UIImage::named("login_logo"));
  // A wordmark or the tenant's picture, whatever its shape, whole in the box.
  image->setContentMode(UIView::ContentMode::scaleAspectFit);
  // The logo sits at 80, lower than the sign-in screen's 60.
  column.centre(image, 80, {200, 100});
  screen.imageView = image;

  auto caption = nib.make<UILabel>(CGRect());
  caption->setText("Username");
  caption->setFont(UIFont::systemFont(14));
  column.place(caption, 220, 20);
  screen.userNameLbl = caption;

  auto field = nib.make<UITextField>(CGRect());
  field->setFont(UIFont::systemFont(18));
  field->setPlaceholder("Enter your username");
  // The caption at 220 is 20 high, so the field starts at 242, 2 points below it, as on the
  // sign-in screen.
  column.place(field, 242, 36);
  screen.userNameTxtFld = field;

  auto button = nib.make<UIButton>(CGRect());
  button->setTitle("RESET PASSWORD");
  button->setBackgroundColor(UIColor(167.0 / 255, 30.0 / 255, 35.0 / 255, 1));
  button->setTitleColor(UIColor::white());
  // Held weakly so the button, which the screen owns, does not keep the screen alive. The screen
  // must already be owned by a shared_ptr, and a tap after it is gone does nothing.
  const auto weakScreen = std::weak_ptr<ResetPasswordViewController>(
      std::dynamic_pointer_cast<ResetPasswordViewController>(screen.shared_from_this()));
  button->addAction(
      [weakScreen](UIControl&) {
        if (const auto shown = weakScreen.lock()) shown->resetPasswordButtonAction();
      },
      UIControl::touchUpInside);
  column.place(button, 310, 40);
  screen.resetPasswordButton = button;

  // Set last so the screen receives the complete view.
  screen.setView(root);
}

}  // namespace tallowmere
