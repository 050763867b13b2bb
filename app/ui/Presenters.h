#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"

namespace platform::ui {
class UIActivityIndicatorView;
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
inline constexpr std::int64_t kSubmitSuccessPopupTag = 1789004;
inline constexpr std::int64_t kSubmitFailurePopupTag = 1789005;
// Every loader overlay carries it; hiding looks for it.
inline constexpr std::int64_t loaderViewTag = 789456123;

// A pop-up's answer: false for OK and Retry, true for Yes, nothing for Close.
using PopupHandler = std::function<void(std::optional<bool> answer)>;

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

// On the main queue: the success pop-up with the title and message that are given; its OK
// button closes it.
void showSubmitSuccessPopup(std::shared_ptr<platform::ui::UIViewController> controller,
                            std::optional<std::string> title, std::optional<std::string> message);
// On the main queue, unless a failure pop-up is up already (AppManager::customPopupDisplayed):
// the failure pop-up; its Retry button ("Ok") clears the guard, closes it and answers false.
void showSubmitFailurePopup(std::shared_ptr<platform::ui::UIViewController> controller,
                            std::optional<std::string> title, std::optional<std::string> message,
                            PopupHandler handler = {});

// On the caller's queue, which must be the main queue. Show: the screen (and its navigation
// bar) stop taking touches and a dark box with a spinner covers it; returns the spinner. Hide:
// touches come back, every loader overlay on the screen goes, and the container's too.
std::shared_ptr<platform::ui::UIActivityIndicatorView> showLoader(
    const std::shared_ptr<platform::ui::UIViewController>& controller, bool show);

// On the main queue: `child`'s view goes into `owner`'s view (its frame unchanged) and `child`
// becomes `owner`'s child.
void embedChild(std::shared_ptr<platform::ui::UIViewController> owner,
                std::shared_ptr<platform::ui::UIViewController> child);
// On the main queue: detachFromParent of `child`.
void removeEmbeddedChild(std::shared_ptr<platform::ui::UIViewController> child);
// Now: `child` is told it leaves, its view leaves its superview and it leaves its parent.
void detachFromParent(const std::shared_ptr<platform::ui::UIViewController>& child);

}  // namespace tallowmere
