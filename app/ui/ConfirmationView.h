#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/Outlet.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class UIButton;
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// A blocking question with No, Yes and Close, from the interface file "ConfirmationView". Title
// and message start as the text of key "Confirmation".
class ConfirmationView : public platform::ui::UIView {
 public:
  explicit ConfirmationView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "ConfirmationView"; }

  Outlet<platform::ui::UIView> mainPopupView;
  Outlet<platform::ui::UIImageView> imageStatus;
  Outlet<platform::ui::UILabel> labelConfirmationTitle;
  Outlet<platform::ui::UILabel> labelConfirmationMessage;
  Outlet<platform::ui::UIView> confirmationButtonsView;
  Outlet<platform::ui::UIButton> buttonNo;
  Outlet<platform::ui::UIButton> buttonYes;
  Outlet<platform::ui::UIButton> buttonClose;

  std::function<void()> noButtonPressed = [] {};
  std::function<void()> yesButtonPressed = [] {};
  std::function<void()> closeButtonPressed = [] {};

  // Message and title only when given; each button title only when given and not empty.
  void configure(const std::optional<std::string>& message, const std::optional<std::string>& title,
                 const std::optional<std::string>& noTitle,
                 const std::optional<std::string>& yesTitle);

  void noButtonTapped();
  void yesButtonTapped();
  void closeButtonTapped();

 private:
  void scaleFonts();
};

}  // namespace tallowmere
