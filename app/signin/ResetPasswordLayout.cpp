#include "app/signin/ResetPasswordViewController.h"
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

  auto image = nib.make<UIImageView>(UIImage::named("login_logo"));
  image->setFrame(CGRect(87, 80, 200, 100));
  root->addSubview(image);
  screen.imageView = image;

  auto caption = nib.make<UILabel>(CGRect(30, 220, 315, 20));
  caption->setText("Username");
  caption->setFont(UIFont::systemFont(14));
  root->addSubview(caption);
  screen.userNameLbl = caption;

  auto field = nib.make<UITextField>(CGRect(30, 242, 315, 36));
  field->setFont(UIFont::systemFont(18));
  field->setPlaceholder("Enter your username");
  root->addSubview(field);
  screen.userNameTxtFld = field;

  auto button = nib.make<UIButton>(CGRect(30, 310, 315, 40));
  button->setTitle("RESET PASSWORD");
  button->setBackgroundColor(UIColor(167.0 / 255, 30.0 / 255, 35.0 / 255, 1));
  button->setTitleColor(UIColor::white());
  const auto weakScreen = std::weak_ptr<ResetPasswordViewController>(
      std::dynamic_pointer_cast<ResetPasswordViewController>(screen.shared_from_this()));
  button->addAction(
      [weakScreen](UIControl&) {
        if (const auto shown = weakScreen.lock()) shown->resetPasswordButtonAction();
      },
      UIControl::touchUpInside);
  root->addSubview(button);
  screen.resetPasswordButton = button;

  screen.setView(root);
}

}  // namespace tallowmere
