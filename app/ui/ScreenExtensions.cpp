/*
 * Holds helpers that screens share: restyling an alert's message, walking from a controller to the
 * one on top, and telling from the key window's top safe-area inset whether the device has a
 * notch.
 */
#include "app/ui/ScreenExtensions.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

using platform::ui::UIViewController;

namespace {
// Top safe-area inset, in points, at or above which hasNotch answers true.
constexpr platform::ui::CGFloat kNotchInset = 44;
}

void setMessageAlignment(platform::ui::UIAlertController& alert,
                         platform::ui::NSTextAlignment alignment) {
  platform::ui::TextAttributes attributes;
  attributes.alignment = alignment;
  attributes.foregroundColor = platform::ui::UIColor::black();
  // Replaces the message with a styled copy of itself, so the text stays the same and only
  // alignment and colour change.
  alert.setAttributedMessage(
      platform::ui::NSAttributedString(alert.message().value_or(""), attributes));
}

std::shared_ptr<UIViewController> topViewController(std::shared_ptr<UIViewController> base) {
  if (!base) return nullptr;
  // Recursion follows the chain until a controller is neither a container with a child to show nor
  // presenting anything.
  if (auto navigation = std::dynamic_pointer_cast<platform::ui::UINavigationController>(base)) {
    return topViewController(navigation->visibleViewController());
  }
  if (auto tabs = std::dynamic_pointer_cast<platform::ui::UITabBarController>(base)) {
    if (auto selected = tabs->selectedViewController()) return topViewController(selected);
  }
  if (auto presented = base->presentedViewController()) return topViewController(presented);
  return base;
}

bool hasNotch() {
  for (const auto& window : platform::ui::UIApplication::shared().windows()) {
    // Only the first key window found is asked.
    if (window->isKeyWindow()) return window->safeAreaInsets().top >= kNotchInset;
  }
  return false;
}

}  // namespace tallowmere
