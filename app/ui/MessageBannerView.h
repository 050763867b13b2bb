#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/Outlet.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class UIImageView;
class UILabel;
class UIViewController;
}  // namespace platform::ui

namespace tallowmere {

// A banner over the whole screen that goes away by itself. The two kinds differ only in their
// interface files; the body sits `topMarginLayoutConstraint` below the top.
class MessageBannerView : public platform::ui::UIView {
 public:
  Outlet<platform::ui::UIView> mainMessageView;
  Outlet<platform::ui::UIImageView> imageMessageStatus;
  Outlet<platform::ui::UILabel> labelMessageText;
  Outlet<platform::ui::NSLayoutConstraint> topMarginLayoutConstraint;

  void layoutSubviews() override;

  enum class Kind { success, error };

  // On the main queue: a screen-sized banner of that kind with the message on top of the owner's
  // root view, the owner's navigation bar drawn behind it, for 2 s; then it goes, the bar comes
  // back and `completion` runs.
  static void display(const std::shared_ptr<platform::ui::UIViewController>& owner, Kind kind,
                      const std::optional<std::string>& message, std::function<void()> completion);

 protected:
  struct Look {
    const char* nibName;
    const char* imageName;
    platform::ui::UIColor color;
  };
  MessageBannerView(platform::ui::CGRect frame, const Look& look);
};

class SuccessMessageView : public MessageBannerView {
 public:
  explicit SuccessMessageView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "SuccessMessageView"; }
};

class ErrorMessageView : public MessageBannerView {
 public:
  explicit ErrorMessageView(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "ErrorMessageView"; }
};

}  // namespace tallowmere
