#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// The two pop-ups start-up shows, in the least form that does what the presenters promise: a
// backdrop over the owner's view with a title, a message and the buttons, hopping to the main
// queue. The shared UI controls bring their real views and replace these.

// A pop-up's answer: false for No, OK and Retry, true for Yes, nothing for Close.
using PopupHandler = std::function<void(std::optional<bool>)>;

inline constexpr std::int64_t kSubmitFailurePopupTag = 1789004;
inline constexpr std::int64_t kAppUpdatePopupTag = 1789005;

// The failure pop-up with its retry button titled `retryTitle`; dropped while another failure
// pop-up is up (AppManager::customPopupDisplayed). Retry clears the guard, removes the pop-up and
// answers false.
void presentSubmitFailurePopup(std::shared_ptr<platform::ui::UIViewController> owner,
                               std::optional<std::string> title, std::optional<std::string> message,
                               std::string retryTitle, PopupHandler handler);

// Start-up's own form of the shared showVersionMismatchPopup, until start-up moves to it.
// Records the screen "VersionMismatchPopup" (analytics and journey) on the caller's queue, then
// shows the app-update pop-up in its mismatch layout. Yes always removes it and answers true; No
// (absent with `singleButton`) removes it and answers false. Empty titles keep the buttons' own.
void presentVersionMismatchPopup(std::shared_ptr<platform::ui::UIViewController> owner,
                                 std::optional<std::string> title,
                                 std::optional<std::string> message,
                                 std::optional<std::string> noTitle,
                                 std::optional<std::string> yesTitle, bool singleButton,
                                 bool dismissOnYes, PopupHandler handler);

// Every word with an upper-case first letter and the rest in lower case ("Reset Service Url").
std::string capitalized(std::string_view text);

}  // namespace tallowmere
