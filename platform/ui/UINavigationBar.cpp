/*
 * Rebuilds its subviews from the shown navigation item and places them in layoutSubviews. showItem
 * stores the item, the back action and whether going back is possible, and hooks the item's change
 * handler so later edits rebuild the bar. rebuild drops the old item views, back button and title
 * view, makes fresh ones and requests layout. Layout packs left items from the left margin and
 * right items from the right margin, then centres the title in the gap between them.
 */
#include "platform/ui/UINavigationBar.h"

#include <algorithm>

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"

namespace platform::ui {
namespace {

// A view's width and height in the bar: its frame's, else what layout gives it.
CGSize sizeInBar(const UIView& view) {
  CGSize size = view.frame().size;
  // A zero width or height means the view was never sized, so its fitting size is used instead.
  return size.width > 0 && size.height > 0 ? size : view.fittingSize();
}

}  // namespace

UINavigationBar::UINavigationBar()
    : UIView(CGRect(0, 0, 0, barHeight)), titleLabel_(std::make_shared<UILabel>()) {
  titleLabel_->setFont(UIFont::boldSystemFont(UIFont::labelFontSize));
  titleLabel_->setTextAlignment(NSTextAlignment::center);
  addSubview(titleLabel_);
}

UINavigationBar::~UINavigationBar() {
  // Clears the handler so the item keeps no callback for a bar that is gone.
  if (item_) item_->setChangeHandler(nullptr);
}

void UINavigationBar::showItem(std::shared_ptr<UINavigationItem> item, bool canGoBack,
                               std::function<void()> back) {
  // Only a different item loses its handler; showing the same item again just installs a new one
  // below.
  if (item_ && item_ != item) item_->setChangeHandler(nullptr);
  item_ = std::move(item);
  canGoBack_ = canGoBack;
  back_ = std::move(back);
  if (item_) {
    std::weak_ptr<UIView> weakSelf = sharedView();
    // A weak capture, so the item, which holds the handler, does not keep the bar alive.
    item_->setChangeHandler([weakSelf] {
      if (auto self = std::static_pointer_cast<UINavigationBar>(weakSelf.lock())) self->rebuild();
    });
  }
  rebuild();
}

void UINavigationBar::setTitleTextAttributes(TextAttributes attributes) {
  titleTextAttributes_ = std::move(attributes);
  if (titleTextAttributes_.font) titleLabel_->setFont(*titleTextAttributes_.font);
  if (titleTextAttributes_.foregroundColor) {
    titleLabel_->setTextColor(*titleTextAttributes_.foregroundColor);
  }
}

std::shared_ptr<UIView> UINavigationBar::makeView(const std::shared_ptr<UIBarButtonItem>& item) {
  using Kind = UIBarButtonItem::Kind;
  // Kinds other than button and custom view get no view; a fixed space still takes its width in
  // layout.
  if (item->kind() == Kind::customView) return item->customView();
  if (item->kind() != Kind::button) return nullptr;
  auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
  button->setTitle(item->title());
  button->setImage(item->image());
  button->setEnabled(item->isEnabled());
  button->setTintColor(item->tintColor());
  // The action holds the item weakly, so the button does not keep the item alive.
  std::weak_ptr<UIBarButtonItem> weakItem = item;
  button->addTarget(
      item,
      [weakItem](UIControl&) {
        if (auto shown = weakItem.lock()) shown->sendAction();
      },
      UIControl::touchUpInside);
  return button;
}

void UINavigationBar::rebuild() {
  for (auto* side : {&left_, &right_}) {
    for (const auto& [item, view] : *side) {
      if (view && view->superview().get() == this) view->removeFromSuperview();
    }
    side->clear();
  }
  if (backButton_) backButton_->removeFromSuperview();
  backButton_.reset();
  if (titleView_) titleView_->removeFromSuperview();
  titleView_.reset();
  if (!item_) return setNeedsLayout();

  for (const auto& item : item_->leftBarButtonItems()) left_.emplace_back(item, makeView(item));
  for (const auto& item : item_->rightBarButtonItems()) right_.emplace_back(item, makeView(item));
  for (auto* side : {&left_, &right_}) {
    for (const auto& [item, view] : *side) {
      if (view) addSubview(view);
    }
  }
  if (canGoBack_ && left_.empty() && !item_->hidesBackButton()) {
    backButton_ = std::make_shared<UIButton>(UIButton::ButtonType::system);
    backButton_->setTitle("Back");
    // The bar owns the button, so the action never outlives the bar.
    backButton_->addAction(
        [this](UIControl&) {
          if (back_) back_();
        },
        UIControl::touchUpInside);
    addSubview(backButton_);
  }
  titleView_ = item_->titleView();
  if (titleView_) addSubview(titleView_);
  titleLabel_->setText(item_->title());
  // The label is hidden when a title view replaces it or the title is empty.
  titleLabel_->setHidden(titleView_ != nullptr || item_->title().empty());
  setNeedsLayout();
}

void UINavigationBar::layoutSubviews() {
  const CGFloat height = bounds().size.height;
  auto place = [&](UIView& view, CGFloat x) {
    CGSize size = sizeInBar(view);
    view.setFrame({x, (height - size.height) / 2, size.width, size.height});
    return size.width;
  };
  auto advance = [&](const UIBarButtonItem& item, const std::shared_ptr<UIView>& view, CGFloat x) {
    if (item.kind() == UIBarButtonItem::Kind::fixedSpace) return item.width();
    // A fixed space adds its width with no margin, a shown view its width plus margin, and an item
    // with no view adds nothing.
    return view ? place(*view, x) + margin : 0.0;
  };
  CGFloat left = margin;
  if (backButton_) left += place(*backButton_, left) + margin;
  for (const auto& [item, view] : left_) left += advance(*item, view, left);
  // The first right item sits at the right edge.
  CGFloat right = bounds().size.width - margin;
  for (const auto& [item, view] : right_) {
    if (item->kind() == UIBarButtonItem::Kind::fixedSpace) {
      right -= item->width();
    } else if (view) {
      right -= sizeInBar(*view).width;
      place(*view, right);
      right -= margin;
    }
  }
  UIView& title = titleView_ ? *titleView_ : static_cast<UIView&>(*titleLabel_);
  CGSize size = titleView_ ? sizeInBar(*titleView_) : titleLabel_->intrinsicContentSize();
  // The title is narrowed to the gap between the sides, never below zero width.
  CGFloat width = std::min(size.width, std::max(right - left, 0.0));
  // Centred on the bar when that fits the gap: with left 120, right 300 and a 100-wide title on a
  // 320-wide bar, the centred x 110 becomes 120.
  CGFloat x = std::clamp(bounds().midX() - width / 2, left, std::max(left, right - width));
  title.setFrame({x, (height - size.height) / 2, width, size.height});
}

std::string UINavigationBar::debugDetails() const {
  return item_ && !item_->title().empty() ? "\"" + item_->title() + "\"" : "";
}

std::shared_ptr<UIView> UINavigationBar::viewForItem(const UIBarButtonItem& item) const {
  for (const auto* side : {&left_, &right_}) {
    for (const auto& [shown, view] : *side) {
      // Matches the item object itself, not an equal item.
      if (shown.get() == &item) return view;
    }
  }
  return nullptr;
}

}  // namespace platform::ui
