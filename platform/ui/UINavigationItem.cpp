/*
 * Holds what one screen shows in the navigation bar. Each setter stores its value and then calls
 * the change handler, if one is set, so the bar showing the item can update.
 */
#include "platform/ui/UINavigationItem.h"

#include "platform/ui/UIBarButtonItem.h"

namespace platform::ui {

void UINavigationItem::notify() {
  if (changed_) changed_();
}

void UINavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  notify();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
  titleView_ = std::move(view);
  notify();
}

// The animated flag is not used.
void UINavigationItem::setLeftBarButtonItems(Items items, bool) {
  left_ = std::move(items);
  notify();
}

// The first left item, or null when there are none.
std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const {
  return left_.empty() ? nullptr : left_.front();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  // A null item clears that side instead of storing a null entry; a non-null item replaces every
  // item on that side.
  setLeftBarButtonItems(item ? Items{std::move(item)} : Items{});
}

void UINavigationItem::setRightBarButtonItems(Items items, bool) {
  right_ = std::move(items);
  notify();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
  return right_.empty() ? nullptr : right_.front();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  setRightBarButtonItems(item ? Items{std::move(item)} : Items{});
}

void UINavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  notify();
}

}  // namespace platform::ui
