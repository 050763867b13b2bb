/*
 * Keeps per-state maps of titles, title colours and images, and mirrors the current state's values
 * into a title label and an image view it owns. Every setter and each control state change runs
 * refresh, which updates the two subviews, hides whichever has nothing to show and marks the
 * layout stale. layoutSubviews then centres the image and title inside the content insets, and the
 * intrinsic size is their combined size plus those insets.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace platform::ui {

UIButton::UIButton(ButtonType type, CGRect frame)
    : UIControl(frame),
      type_(type),
      titleLabel_(std::make_shared<UILabel>()),
      imageView_(std::make_shared<UIImageView>()) {
  titleLabel_->setFont(UIFont::systemFont(type == ButtonType::system ? 15 : 18));
  titleLabel_->setTextAlignment(NSTextAlignment::center);
  addSubview(imageView_);
  addSubview(titleLabel_);
  refresh();
}

// Looks up the exact state first, then each set bit in the order disabled, selected, highlighted,
// then normal. For highlighted|selected (5) with entries for both parts but none for 5, the
// selected entry wins because it is checked first.
template <class Value>
std::optional<Value> UIButton::forState(const std::map<std::uint32_t, Value>& values,
                                        std::uint32_t state) {
  if (auto found = values.find(state); found != values.end()) return found->second;
  // A combined state falls back to its parts, then to normal.
  for (std::uint32_t part : {disabled, selected, highlighted}) {
    if ((state & part) == 0) continue;
    if (auto found = values.find(part); found != values.end()) return found->second;
  }
  if (auto found = values.find(normal); found != values.end()) return found->second;
  return std::nullopt;
}

void UIButton::setTitle(std::optional<std::string> title, std::uint32_t state) {
  titles_[state] = std::move(title);
  refresh();
}

std::optional<std::string> UIButton::title(std::uint32_t state) const {
  // A title stored as nothing still counts as an entry, so it hides the normal title for that
  // state; value_or flattens the nested optional.
  return forState(titles_, state).value_or(std::nullopt);
}

void UIButton::setTitleColor(std::optional<UIColor> color, std::uint32_t state) {
  if (color) {
    titleColors_.insert_or_assign(state, *color);
  } else {
    // Clearing erases the entry, so unlike a title the state falls back again.
    titleColors_.erase(state);
  }
  refresh();
}

UIColor UIButton::titleColor(std::uint32_t state) const {
  if (auto color = forState(titleColors_, state)) return *color;
  if (type_ == ButtonType::system) {
    return (state & disabled) != 0 ? UIColor::gray() : tintColor();
  }
  return UIColor::white();
}

void UIButton::setImage(std::shared_ptr<UIImage> image, std::uint32_t state) {
  images_[state] = std::move(image);
  refresh();
}

std::shared_ptr<UIImage> UIButton::image(std::uint32_t state) const {
  return forState(images_, state).value_or(nullptr);
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
  contentEdgeInsets_ = insets;
  LayoutEngine::contentChanged(*this);
  setNeedsLayout();
}

void UIButton::stateDidChange() { refresh(); }

void UIButton::refresh() {
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
  imageView_->setImage(currentImage());
  titleLabel_->setHidden(!currentTitle());
  imageView_->setHidden(!currentImage());
  LayoutEngine::contentChanged(*this);
  setNeedsLayout();
}

CGSize UIButton::contentSize() const {
  CGSize title = titleLabel_->isHidden() ? CGSize{} : titleLabel_->intrinsicContentSize();
  CGSize image = imageView_->isHidden() ? CGSize{} : imageView_->intrinsicContentSize();
  // The two sit side by side: a 40x20 title and a 16x16 image give 56x20.
  return {title.width + image.width, std::max(title.height, image.height)};
}

void UIButton::layoutSubviews() {
  CGRect area = bounds().inset(contentEdgeInsets_);
  CGSize content = contentSize();
  CGSize image = imageView_->isHidden() ? CGSize{} : imageView_->intrinsicContentSize();
  // x is the left edge of the centred pair: with midX 100 and content width 56, the image starts
  // at 72 and the title at 88.
  CGFloat x = area.midX() - content.width / 2;
  imageView_->setFrame({x, area.midY() - image.height / 2, image.width, image.height});
  // The title shrinks to the room left beside the image and never goes below zero width.
  CGFloat titleWidth = std::min(content.width - image.width, area.size.width - image.width);
  CGFloat titleHeight = titleLabel_->isHidden() ? 0 : titleLabel_->intrinsicContentSize().height;
  titleLabel_->setFrame(
      {x + image.width, area.midY() - titleHeight / 2, std::max(titleWidth, 0.0), titleHeight});
}

CGSize UIButton::intrinsicContentSize() const {
  CGSize content = contentSize();
  return {content.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
          content.height + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

CGSize UIButton::sizeThatFits(CGSize) const { return intrinsicContentSize(); }

std::string UIButton::debugDetails() const {
  std::string details = "[" + currentTitle().value_or("") + "]";
  if (auto image = currentImage()) details += " <" + image->name() + ">";
  if (!isEnabled()) details += " disabled";
  if (isSelected()) details += " selected";
  return details;
}

}  // namespace platform::ui
