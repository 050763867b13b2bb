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

class BorderedButton;

// A blocking pop-up with a title, a message and Retry, from the interface file
// "SubmitFailureView". Its Close button stays hidden.
class SubmitFailureView : public platform::ui::UIView {
 public:
  explicit SubmitFailureView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "SubmitFailureView"; }

  Outlet<platform::ui::UIView> mainPopupView;
  Outlet<platform::ui::UIImageView> imageStatus;
  Outlet<platform::ui::UILabel> labelSubmitTitle;
  Outlet<platform::ui::UILabel> labelSubmitMessage;
  Outlet<BorderedButton> buttonRetry;
  Outlet<platform::ui::UIButton> buttonClose;

  std::function<void()> retryButtonPressed = [] {};
  std::function<void()> closeButtonPressed = [] {};
  // Called when the pop-up leaves its window, whatever the reason.
  std::function<void()> leftWindow = [] {};

  // The message (nothing empties it); the title only when given; Retry shows `retryTitle`, else
  // the text of key "OK".
  void configure(const std::optional<std::string>& message, const std::optional<std::string>& title,
                 const std::optional<std::string>& retryTitle);

  void retryButtonTapped();
  void closeButtonTapped();

 protected:
  void didMoveToWindow() override;

 private:
  void scaleFonts();
};

}  // namespace tallowmere
