/*
 * Builds the alert's view: a dimmed full-screen backdrop holding a white rounded box with title,
 * message and one button per action, stacked top to bottom. loadView creates the backdrop and then
 * calls rebuild, as every setter does. rebuild does nothing until the view is loaded; after that
 * it replaces the whole box, which it finds by its tag. Each button holds its action weakly and
 * goes through actionTapped, which dismisses the controller and runs the action's handler once the
 * dismissal completes.
 */
#include "platform/ui/UIAlertController.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace platform::ui {
namespace {

constexpr CGFloat boxWidth = 270;
constexpr CGFloat padding = 16;
constexpr CGFloat buttonHeight = 44;
// rebuild uses this tag to find and remove the previous box.
constexpr std::int64_t boxTag = 1;

std::shared_ptr<UILabel> makeLabel(UIFont font) {
  auto label = std::make_shared<UILabel>();
  label->setFont(std::move(font));
  label->setNumberOfLines(0);
  label->setTextAlignment(NSTextAlignment::center);
  return label;
}

}  // namespace

UIAlertController::UIAlertController(std::optional<std::string> title,
                                     std::optional<std::string> message, Style preferredStyle)
    : style_(preferredStyle), message_(std::move(message)) {
  setTitle(std::move(title));
  setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
}

void UIAlertController::setMessage(std::optional<std::string> message) {
  message_ = std::move(message);
  rebuild();
}

void UIAlertController::setAttributedMessage(std::optional<NSAttributedString> message) {
  attributedMessage_ = std::move(message);
  rebuild();
}

void UIAlertController::addAction(std::shared_ptr<UIAlertAction> action) {
  if (!action) return;
  actions_.push_back(std::move(action));
  rebuild();
}

std::shared_ptr<UIButton> UIAlertController::buttonForAction(const std::string& title) {
  // Calling view() loads the view, so the buttons exist before they are searched.
  view();
  for (const auto& button : buttons_) {
    if (button->currentTitle() == title) return button;
  }
  return nullptr;
}

void UIAlertController::loadView() {
  auto backdrop = std::make_shared<UIView>(UIScreen::main().bounds());
  backdrop->setBackgroundColor(UIColor::black().withAlphaComponent(0.4));
  setView(std::move(backdrop));
  rebuild();
}

void UIAlertController::rebuild() {
  const auto& backdrop = viewIfLoaded();
  if (!backdrop) return;
  // Dropping the old box and clearing buttons_ leaves exactly one box, with buttons_ listing only
  // the buttons that show.
  if (auto old = backdrop->viewWithTag(boxTag)) old->removeFromSuperview();
  buttons_.clear();

  auto box = std::make_shared<UIView>();
  box->setTag(boxTag);
  box->setBackgroundColor(UIColor::white());
  box->layer()->setCornerRadius(13);
  box->setClipsToBounds(true);
  CGFloat y = padding;
  auto addLabel = [&](std::shared_ptr<UILabel> label) {
    // Passing a zero height lets the label grow as tall as its wrapped text needs at the inner
    // width 270 − 32 = 238.
    CGSize size = label->sizeThatFits({boxWidth - 2 * padding, 0});
    label->setFrame({padding, y, boxWidth - 2 * padding, size.height});
    y += size.height + 4;
    box->addSubview(std::move(label));
  };
  if (title() && !title()->empty()) {
    auto label = makeLabel(UIFont::boldSystemFont(17));
    label->setText(title());
    addLabel(label);
  }
  if (attributedMessage_ || (message_ && !message_->empty())) {
    auto label = makeLabel(UIFont::systemFont(13));
    if (attributedMessage_) {
      label->setAttributedText(attributedMessage_);
    } else {
      label->setText(message_);
    }
    addLabel(label);
  }
  // Turns the last 4-point gap into full padding, so the buttons start 16 below the last label.
  // With no labels, y goes from 16 to 28.
  y += padding - 4;

  // Cancel goes left of a pair in an alert, last otherwise.
  auto ordered = actions_;
  bool sideBySide = style_ == Style::alert && ordered.size() == 2;
  std::stable_partition(ordered.begin(), ordered.end(), [&](const auto& action) {
    // For a pair in an alert the predicate holds for cancel actions, so they move to the front;
    // otherwise it holds for the rest, so cancel actions move to the end. The order within each
    // group is kept, for example sheet actions [Delete, Cancel, OK] become [Delete, OK, Cancel].
    return (action->style() == UIAlertAction::Style::cancel) == sideBySide;
  });
  CGFloat buttonWidth = sideBySide ? boxWidth / 2 : boxWidth;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    auto action = ordered[i];
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    button->setTitle(action->title());
    button->setEnabled(action->isEnabled());
    if (action->style() == UIAlertAction::Style::destructive) button->setTitleColor(UIColor::red());
    CGFloat x = sideBySide ? buttonWidth * static_cast<CGFloat>(i) : 0;
    // Side by side, both buttons share the row at y, at x 0 and 135. Stacked, button i sits 44 × i
    // lower at full width.
    CGFloat top = sideBySide ? y : y + buttonHeight * static_cast<CGFloat>(i);
    button->setFrame({x, top, buttonWidth, buttonHeight});
    // The button only holds the action weakly, so it does not keep the action alive.
    std::weak_ptr<UIAlertAction> weakAction = action;
    button->addTarget(
        weak_from_this(),
        [this, weakAction](UIControl&) {
          if (auto tapped = weakAction.lock()) actionTapped(tapped);
        },
        UIControl::touchUpInside);
    buttons_.push_back(button);
    box->addSubview(button);
  }
  std::size_t rows = sideBySide ? 1 : ordered.size();
  // Example: a titled alert with two actions has one row, so the height is y + 44.
  CGFloat height = y + buttonHeight * static_cast<CGFloat>(rows);
  CGRect bounds = backdrop->bounds();
  CGFloat boxY =
      style_ == Style::alert ? bounds.midY() - height / 2 : bounds.maxY() - height - padding;
  box->setFrame({bounds.midX() - boxWidth / 2, boxY, boxWidth, height});
  backdrop->addSubview(box);
}

void UIAlertController::actionTapped(const std::shared_ptr<UIAlertAction>& action) {
  // Taps on a disabled action do nothing.
  if (!action->isEnabled()) return;
  // The action is captured by shared_ptr, so it lives until the dismissal's completion runs its
  // handler.
  dismiss(true, [action] {
    if (action->handler()) action->handler()(*action);
  });
}

}  // namespace platform::ui
