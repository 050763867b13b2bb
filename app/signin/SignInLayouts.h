#pragma once

namespace platform::ui {
class NibBuilder;
}

namespace tallowmere {

class LoginViewController;
class ResetPasswordViewController;

// The storyboard scenes of the sign-in screens: their views, outlets and actions, laid out for
// the 375-point design width and centred on wider screens.
void layOutLoginView(platform::ui::NibBuilder& nib, LoginViewController& screen);
void layOutResetPasswordView(platform::ui::NibBuilder& nib, ResetPasswordViewController& screen);

}  // namespace tallowmere
