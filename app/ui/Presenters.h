#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// The least of the app's main-queue presenters that the app-wide manager needs: the top-most
// screen, the success and error banners and the information pop-up. The shared UI controls
// give them their full look; what they show and when is already this.

// The top-most controller reached from `controller`: through a navigation controller's visible
// controller, a tab bar controller's selected one and any presented one; nothing for nothing.
std::shared_ptr<platform::ui::UIViewController> topViewController(
    std::shared_ptr<platform::ui::UIViewController> controller);

// Tags of the banners and the information pop-up, so they can be found again.
inline constexpr std::int64_t kSuccessBannerTag = 1789001;
inline constexpr std::int64_t kErrorBannerTag = 1789002;
inline constexpr std::int64_t kInfoPopupTag = 1789003;

// On the main queue: a banner with the message at the top of the controller's view, taken away
// after 2 seconds; then `completion` runs.
void showSuccessMessage(std::shared_ptr<platform::ui::UIViewController> controller,
                        std::string message, std::function<void()> completion = {});
void showErrorMessage(std::shared_ptr<platform::ui::UIViewController> controller,
                      std::string message, std::function<void()> completion = {});

// On the main queue: the information pop-up over the controller's view with the styled text
// when given, else the plain text; its OK button closes it and runs `okHandler`.
void showInfoPopup(std::shared_ptr<platform::ui::UIViewController> controller,
                   std::optional<platform::ui::NSAttributedString> styledText,
                   std::string plainText, std::function<void()> okHandler = {});

}  // namespace tallowmere
