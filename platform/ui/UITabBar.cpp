/*
 * Keeps one button per tab-bar item, at the same index in buttons_ as the item in items_, and
 * redraws their titles, images and selected state whenever the items or the selection change.
 * setItems rebuilds the buttons and wires each tap to setSelectedItem and then the delegate.
 * layoutSubviews splits the bar's width evenly among the buttons.
 */
#include "platform/ui/UITabBar.h"

#include <algorithm>

#include "platform/ui/UIButton.h"

namespace platform::ui {

UITabBar::UITabBar(CGRect frame) : UIView(frame) {}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items) {
  // Old buttons are detached before the vectors are replaced, so no button from the previous items
  // stays a subview.
  for (const auto& button : buttons_) button->removeFromSuperview();
  buttons_.clear();
  items_ = std::move(items);
  for (const auto& item : items_) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system);
    // Held weakly so the button's action does not keep an item alive after it leaves the bar; a
    // tap then finds nothing and does nothing.
    std::weak_ptr<UITabBarItem> weakItem = item;
    // The bar owns the button, so the action never outlives the bar.
    button->addAction(
        [this, weakItem](UIControl&) {
          auto tapped = weakItem.lock();
          if (!tapped) return;
          setSelectedItem(tapped);
          if (auto watcher = delegate()) watcher->didSelect(*this, *tapped);
        },
        UIControl::touchUpInside);
    buttons_.push_back(button);
    addSubview(button);
  }
  // A selection that is not among the new items, compared by pointer, is dropped, so
  // refreshButtons never marks an item that is gone.
  if (selectedItem_ && std::find(items_.begin(), items_.end(), selectedItem_) == items_.end()) {
    selectedItem_.reset();
  }
  refreshButtons();
}

void UITabBar::setSelectedItem(std::shared_ptr<UITabBarItem> item) {
  selectedItem_ = std::move(item);
  refreshButtons();
}

std::shared_ptr<UIButton> UITabBar::buttonForItem(const UITabBarItem& item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Items and buttons share indices, so the item's position gives its button; the match is by
    // identity, not by value.
    if (items_[i].get() == &item) return buttons_[i];
  }
  return nullptr;
}

void UITabBar::refreshButtons() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    bool selected = items_[i] == selectedItem_;
    const auto& item = *items_[i];
    buttons_[i]->setTitle(item.title);
    // The selected image shows only when the item is selected and has one; otherwise the plain
    // image is used.
    buttons_[i]->setImage(selected && item.selectedImage ? item.selectedImage : item.image);
    buttons_[i]->setSelected(selected);
  }
  setNeedsLayout();
}

void UITabBar::layoutSubviews() {
  if (buttons_.empty()) return;
  // Each button gets an equal share: a bar 375 wide with three buttons gives each 125, at x 0, 125
  // and 250.
  CGFloat width = bounds().size.width / static_cast<CGFloat>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({width * static_cast<CGFloat>(i), 0, width, bounds().size.height});
  }
}

}  // namespace platform::ui
