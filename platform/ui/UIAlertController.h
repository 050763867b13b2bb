#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {

class UIButton;

class UIAlertAction {
 public:
  enum class Style { defaultStyle, cancel, destructive };
  using Handler = std::function<void(UIAlertAction&)>;

  UIAlertAction(std::optional<std::string> title, Style style, Handler handler = {})
      : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

  const std::optional<std::string>& title() const { return title_; }
  Style style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const Handler& handler() const { return handler_; }

 private:
  std::optional<std::string> title_;
  Style style_;
  Handler handler_;
  bool enabled_ = true;
};

// An alert or action sheet: title, message and a button per action. Tapping an action's button
// dismisses the alert, and the action's handler runs once the dismissal is over.
class UIAlertController : public UIViewController {
 public:
  enum class Style { actionSheet, alert };

  UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                    Style preferredStyle);

  std::string_view className() const override { return "UIAlertController"; }

  Style preferredStyle() const { return style_; }
  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message);
  // The styled message shown instead of the plain one (the platform's "attributedMessage").
  const std::optional<NSAttributedString>& attributedMessage() const { return attributedMessage_; }
  void setAttributedMessage(std::optional<NSAttributedString> message);

  void addAction(std::shared_ptr<UIAlertAction> action);
  const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
  // The button of the first action with that title.
  std::shared_ptr<UIButton> buttonForAction(const std::string& title);

  // A dimmed backdrop with a box holding title, message and the action buttons.
  void loadView() override;

 private:
  void rebuild();
  void actionTapped(const std::shared_ptr<UIAlertAction>& action);

  Style style_;
  std::optional<std::string> message_;
  std::optional<NSAttributedString> attributedMessage_;
  std::vector<std::shared_ptr<UIAlertAction>> actions_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
};

}  // namespace platform::ui
