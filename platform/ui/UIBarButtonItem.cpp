/*
 * Builds bar items of four kinds and runs a button's action on a tap. Spaces come from a private
 * default constructor and start as buttons until their kind is set. Items made with a target
 * record that they have one, so sendAction can tell an expired target from no target at all.
 */
#include "platform/ui/UIBarButtonItem.h"

namespace platform::ui {

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView)
    : kind_(Kind::customView), customView_(std::move(customView)) {}

UIBarButtonItem::UIBarButtonItem(std::string title, Style style, std::weak_ptr<void> target,
                                 Action action)
    : title_(std::move(title)),
      style_(style),
      target_(std::move(target)),
      hasTarget_(true),
      action_(std::move(action)) {}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, Style style,
                                 std::weak_ptr<void> target, Action action)
    : image_(std::move(image)),
      style_(style),
      target_(std::move(target)),
      hasTarget_(true),
      action_(std::move(action)) {}

// The private constructor is reached through new, since make_shared cannot call it.
std::shared_ptr<UIBarButtonItem> UIBarButtonItem::fixedSpace(CGFloat width) {
  std::shared_ptr<UIBarButtonItem> item(new UIBarButtonItem());
  item->kind_ = Kind::fixedSpace;
  item->width_ = width;
  return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::flexibleSpace() {
  std::shared_ptr<UIBarButtonItem> item(new UIBarButtonItem());
  item->kind_ = Kind::flexibleSpace;
  return item;
}

void UIBarButtonItem::setCustomView(std::shared_ptr<UIView> view) {
  customView_ = std::move(view);
  kind_ = customView_ ? Kind::customView : Kind::button;
}

// Locking keeps the target alive while the action runs; items built without a target skip that
// check.
void UIBarButtonItem::sendAction() {
  if (!enabled_ || !action_) return;
  auto keepAlive = target_.lock();
  if (hasTarget_ && !keepAlive) return;
  action_(*this);
}

}  // namespace platform::ui
