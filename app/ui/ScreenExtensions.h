#pragma once

#include <memory>

#include "platform/ui/NSTextAlignment.h"

namespace platform::ui {
class UIAlertController;
class UIViewController;
}  // namespace platform::ui

// Additions to alerts, controllers and the device that screens share.
namespace tallowmere {

// The alert's message (empty when it has none), black, with that paragraph alignment, as its
// styled message.
void setMessageAlignment(platform::ui::UIAlertController& alert,
                         platform::ui::NSTextAlignment alignment);

// The top-most controller reached from `base`: through a navigation controller's visible
// controller, a tab bar controller's selected one (one without goes on to what it presents) and
// any presented one; nothing for nothing.
std::shared_ptr<platform::ui::UIViewController> topViewController(
    std::shared_ptr<platform::ui::UIViewController> base);

// Whether the key window has a top safe-area inset of 44 points or more; false without one.
bool hasNotch();

}  // namespace tallowmere
