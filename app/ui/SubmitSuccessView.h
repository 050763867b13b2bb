#pragma once

#include <functional>

#include "app/ui/Outlet.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;

// A blocking pop-up with a title, a message and OK, from the interface file "SubmitSuccessView".
// Its presenter sets the labels directly; they start with the file's own texts.
class SubmitSuccessView : public platform::ui::UIView {
 public:
  explicit SubmitSuccessView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "SubmitSuccessView"; }

  Outlet<platform::ui::UIView> mainPopupView;
  Outlet<platform::ui::UIImageView> imageStatus;
  Outlet<platform::ui::UILabel> labelSubmitTitle;
  Outlet<platform::ui::UILabel> labelSubmitMessage;
  Outlet<BorderedButton> buttonOk;
  Outlet<platform::ui::NSLayoutConstraint> viewHeightLayoutConstraint;

  std::function<void()> okButtonPressed = [] {};

  void okButtonTapped();

 private:
  void scaleFonts();
};

}  // namespace tallowmere
