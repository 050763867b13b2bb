#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/Outlet.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class UIButton;
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// The app-update and version-mismatch pop-up, from the interface file "AppUpdateView": title,
// message, Yes, and a No button that the layout shows or hides by its width constraint. The
// button row follows those constants through the layout pass.
class AppUpdateView : public platform::ui::UIView {
 public:
  explicit AppUpdateView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "AppUpdateView"; }

  Outlet<platform::ui::UIView> mainPopupView;
  Outlet<platform::ui::UIImageView> imageStatus;
  Outlet<platform::ui::UILabel> labelConfirmationTitle;
  Outlet<platform::ui::UILabel> labelConfirmationMessage;
  Outlet<platform::ui::UIButton> buttonYes;
  Outlet<platform::ui::UIButton> buttonNo;
  Outlet<platform::ui::UIView> SepratorViewThree;
  Outlet<platform::ui::UIView> SepratorViewTwo;
  Outlet<platform::ui::UIView> sepratorView;
  Outlet<platform::ui::NSLayoutConstraint> noButtonWidthLayoutConstraint;
  Outlet<platform::ui::NSLayoutConstraint> separatorViewWidthLayoutConstraint;
  Outlet<platform::ui::NSLayoutConstraint> buttonViewHeightLayoutConstraint;

  std::function<void()> yesButtonPressed = [] {};
  std::function<void()> noButtonPressed = [] {};

  // Yes alone; unless `singleButton`, No joins it 1 s later. All separators light grey.
  void configureUpdateLayout(const std::optional<std::string>& message,
                             const std::optional<std::string>& title,
                             const std::optional<std::string>& noTitle,
                             const std::optional<std::string>& yesTitle, bool singleButton);
  // The same with only the line above the buttons drawn.
  void configureMismatchLayout(const std::optional<std::string>& message,
                               const std::optional<std::string>& title,
                               const std::optional<std::string>& noTitle,
                               const std::optional<std::string>& yesTitle, bool singleButton);
  // No and Yes side by side with a one-point separator.
  void showTwoButtons();

  void yesButtonTapped();
  void noButtonTapped();

 private:
  void configureLayout(const std::optional<std::string>& message,
                       const std::optional<std::string>& title,
                       const std::optional<std::string>& noTitle,
                       const std::optional<std::string>& yesTitle, bool singleButton);
  void scaleFonts();
};

}  // namespace tallowmere
