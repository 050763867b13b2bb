/*
 * Builds and drives a pill-shaped segmented control. A comma-separated title string becomes one
 * custom button per piece, set side by side in an equally distributed stack inset 6 points, over a
 * rounded selector view. Most setters store their value and call updateView, which drops every
 * subview and rebuilds buttons, selector and stack from the stored fields; draw also rebuilds,
 * after rounding the layer to half its height. Taps reach buttonTapped, which restyles every
 * button, records the index, slides the selector there and sends valueChanged. layoutSubviews
 * keeps the selector on that index when the width changes.
 */
#include "app/ui/RoundedSegmentedControl.h"

#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStackView.h"

namespace tallowmere {

using platform::ui::UIButton;

namespace {

// Every comma splits: empty pieces are titles too, and "" is one empty title.
std::vector<std::string> splitTitles(const std::string& titles) {
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  for (;;) {
    const auto comma = titles.find(',', start);
    // With no comma left, comma is npos and substr takes the rest: "Day,Week" gives "Day" and
    // "Week", and "a," gives "a" and an empty second piece.
    pieces.push_back(titles.substr(start, comma - start));
    if (comma == std::string::npos) return pieces;
    start = comma + 1;
  }
}

}  // namespace

// The border goes onto the layer at once, without a rebuild.
void RoundedSegmentedControl::setBorderWidth(CGFloat width) {
  borderWidth_ = width;
  layer()->setBorderWidth(width);
}

void RoundedSegmentedControl::setBorderColor(UIColor color) {
  borderColor_ = color;
  layer()->setBorderColor(color);
}

void RoundedSegmentedControl::setContentCornerRadius(CGFloat radius) {
  contentCornerRadius_ = radius;
  updateView();
}

void RoundedSegmentedControl::setCommaSeparatedButtonTitles(std::string titles) {
  titles_ = std::move(titles);
  updateView();
}

void RoundedSegmentedControl::setTextColor(UIColor color) {
  textColor_ = color;
  updateView();
}

void RoundedSegmentedControl::setSelectorColor(UIColor color) {
  selectorColor_ = color;
  updateView();
}

void RoundedSegmentedControl::setSelectorTextColor(UIColor color) {
  selectorTextColor_ = color;
  updateView();
}

void RoundedSegmentedControl::setSelectedFontSize(CGFloat size) {
  selectedFontSize_ = size;
  updateView();
}

void RoundedSegmentedControl::setSelectedFontName(std::string name) {
  selectedFontName_ = std::move(name);
  updateView();
}

void RoundedSegmentedControl::setRegularFontSize(CGFloat size) {
  regularFontSize_ = size;
  updateView();
}

void RoundedSegmentedControl::setRegularFontName(std::string name) {
  regularFontName_ = std::move(name);
  updateView();
}

void RoundedSegmentedControl::setNumberOfLines(int lines) {
  numberOfLines_ = lines;
  updateView();
}

platform::ui::UIFont RoundedSegmentedControl::regularFont() const {
  return Utils::scaledFont(regularFontName_, regularFontSize_);
}

platform::ui::UIFont RoundedSegmentedControl::selectedFont() const {
  return Utils::scaledFont(selectedFontName_, selectedFontSize_);
}

void RoundedSegmentedControl::updateView() {
  // Every subview, the old selector and stack included, is removed before the rebuild, so repeated
  // calls do not pile up views.
  const auto oldSubviews = subviews();
  for (const auto& view : oldSubviews) view->removeFromSuperview();
  buttons_.clear();

  // The buttons get their target as a weak pointer, so a button does not keep the control alive.
  const std::weak_ptr<void> weakSelf = weak_from_this();
  for (const auto& title : splitTitles(titles_)) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::custom);
    button->setTitle(title);
    button->setTitleColor(textColor_);
    auto& label = *button->titleLabel();
    label.setFont(regularFont());
    label.setTextAlignment(platform::ui::NSTextAlignment::center);
    label.setNumberOfLines(numberOfLines_);
    label.setLineBreakMode(platform::ui::NSLineBreakMode::byWordWrapping);
    button->addTarget(
        weakSelf,
        [this](platform::ui::UIControl& sender) { buttonTapped(static_cast<UIButton&>(sender)); },
        UIControl::touchUpInside);
    buttons_.push_back(std::move(button));
  }
  if (!buttons_.empty()) {
    buttons_.front()->setTitleColor(selectorTextColor_);
    buttons_.front()->titleLabel()->setFont(selectedFont());
  }

  const auto count = static_cast<CGFloat>(buttons_.size());
  // The selector starts on the first segment: a 212-point-wide, 44-point-high control with 2
  // titles gets (6, 6, 100, 32). Width comes from bounds, height from frame.
  selector_ = std::make_shared<platform::ui::UIView>(
      platform::ui::CGRect(6, 6, (bounds().width() - 12) / count, frame().height() - 12));
  selector_->layer()->setCornerRadius(contentCornerRadius_);
  selector_->setBackgroundColor(selectorColor_);
  addSubview(selector_);

  auto stack = std::make_shared<platform::ui::UIStackView>(
      std::vector<std::shared_ptr<platform::ui::UIView>>(buttons_.begin(), buttons_.end()));
  stack->setAlignment(platform::ui::UIStackView::Alignment::fill);
  // fillEqually gives each button the same width the selector is sized to.
  stack->setDistribution(platform::ui::UIStackView::Distribution::fillEqually);
  stack->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(stack);
  // The frame is set before the constraints, so the stack is sized even when no shared view is
  // there to pin it to; the constraints keep the same 6-point inset.
  stack->setFrame(bounds().insetBy(6, 6));
  const auto self = sharedView();
  if (self) {
    platform::ui::NSLayoutConstraint::activate({
        stack->topAnchor().constraintEqualTo(self->topAnchor(), 6),
        stack->bottomAnchor().constraintEqualTo(self->bottomAnchor(), -6),
        stack->leftAnchor().constraintEqualTo(self->leftAnchor(), 6),
        stack->rightAnchor().constraintEqualTo(self->rightAnchor(), -6),
    });
  }
}

void RoundedSegmentedControl::layoutSubviews() {
  if (!selector_ || buttons_.empty()) return;
  // Same arithmetic as updateView: at 212 points wide with 2 segments and index 1, the selector
  // lands at x = 106 with width 100.
  const auto segment = (bounds().width() - 12) / static_cast<CGFloat>(buttons_.size());
  selector_->setFrame(platform::ui::CGRect(6 + segment * selectedSegmentIndex_, 6, segment,
                                           bounds().height() - 12));
}

void RoundedSegmentedControl::buttonTapped(UIButton& sender) {
  const auto count = static_cast<CGFloat>(buttons_.size());
  const CGFloat width = bounds().width();
  // Every button is first put back to the regular look; only the sender then gets the selected
  // look, so at most one button looks chosen.
  for (std::size_t index = 0; index < buttons_.size(); ++index) {
    auto& button = *buttons_[index];
    button.setTitleColor(textColor_);
    button.titleLabel()->setFont(regularFont());
    if (&button != &sender) continue;
    selectedSegmentIndex_ = static_cast<int>(index);
    if (selector_) {
      auto frame = selector_->frame();
      // The width snaps to the current segment width; only the x move is animated, over 0.3 s. At
      // 312 points wide with 3 segments, index 2 moves it to x = 206.
      frame.size.width = (width - 12) / count;
      selector_->setFrame(frame);
      const auto x = (width - 12) / count * static_cast<CGFloat>(index) + 6;
      // The animation holds this selector by shared pointer, so it still works on that view if a
      // rebuild replaces selector_ meanwhile.
      const auto selector = selector_;
      UIView::animate(0.3, [selector, x] {
        auto moved = selector->frame();
        moved.origin.x = x;
        selector->setFrame(moved);
      });
    }
    button.setTitleColor(selectorTextColor_);
    button.titleLabel()->setFont(selectedFont());
  }
  // Sent once, after all buttons are restyled.
  sendActions(valueChanged);
}

void RoundedSegmentedControl::draw(platform::ui::CGRect) {
  // Rounds the whole control into a pill before every rebuild: a 44-point-high control gets a
  // 22-point radius.
  layer()->setCornerRadius(frame().height() * 0.5);
  updateView();
}

std::string RoundedSegmentedControl::debugDetails() const {
  // For example: segment 1 of "Day,Week".
  return "segment " + std::to_string(selectedSegmentIndex_) + " of \"" + titles_ + "\"";
}

}  // namespace tallowmere
