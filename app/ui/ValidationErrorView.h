#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/Outlet.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;

// A blocking pop-up with a message and one OK button; its content comes from the interface file
// "ValidationErrorView". Its button only calls its closure.
class ValidationErrorView : public platform::ui::UIView {
 public:
  explicit ValidationErrorView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "ValidationErrorView"; }

  Outlet<platform::ui::UIView> mainPopupView;
  Outlet<platform::ui::UIImageView> imageStatus;
  Outlet<platform::ui::UILabel> labelValidationMessage;
  Outlet<BorderedButton> buttonOk;

  std::function<void()> okButtonPressed = [] {};

  // The message (nothing empties the label); the button shows `buttonTitle`, else "Ok".
  void configure(const std::optional<std::string>& message,
                 const std::optional<std::string>& buttonTitle);
  void configureAttributed(const platform::ui::NSAttributedString& message,
                           const std::optional<std::string>& buttonTitle);

  void okButtonTapped();

 private:
  void setButtonTitle(const std::optional<std::string>& title);
  void scaleFonts();
};

}  // namespace tallowmere
