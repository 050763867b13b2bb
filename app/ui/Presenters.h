#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/ScreenExtensions.h"
#include "platform/ui/NSAttributedString.h"

namespace platform::ui {
class UIAlertAction;
class UIViewController;
}  // namespace platform::ui

// How every screen shows alerts, pop-ups and banners. Callers may be on any queue: each
// presenter keeps its owner and closures and does its work in one asynchronous main-queue turn,
// also when called on the main queue. Pop-ups are not presented: they lie over the owner's root
// view (not over a navigation bar outside it) until one of their buttons removes them.
namespace tallowmere {

using PresenterOwner = std::shared_ptr<platform::ui::UIViewController>;
// A pop-up's answer: false for No, OK and Retry; true for Yes; nothing for Close.
using PopupHandler = std::function<void(std::optional<bool> answer)>;
using AlertHandler = std::function<void(platform::ui::UIAlertAction& action)>;

// A platform alert with one "Ok" button.
void showAlert(PresenterOwner owner, std::string title, std::string message,
               AlertHandler handler = {});
// A platform alert with a left-aligned message; "No" only with a `noHandler`, then "Yes" only
// with a `yesHandler`.
void showYesNoAlert(PresenterOwner owner, std::string title, std::string message,
                    AlertHandler yesHandler = {}, AlertHandler noHandler = {});

// The validation pop-up; OK answers false.
void showValidationErrorPopup(PresenterOwner owner, std::optional<std::string> message,
                              PopupHandler handler = {});
// The validation pop-up in blue with the information icon; the styled message wins over the
// plain one. OK answers false.
void showInfoPopup(PresenterOwner owner,
                   std::optional<platform::ui::NSAttributedString> attributedMessage,
                   std::optional<std::string> message, PopupHandler handler = {});
// The success pop-up; a missing title or message keeps the pop-up's own text.
void showSubmitSuccessPopup(PresenterOwner owner, std::optional<std::string> title,
                            std::optional<std::string> message);
// The failure pop-up, unless one is up already (AppManager::customPopupDisplayed): then nothing
// shows and the handler never runs. Retry answers false. The guard goes with the pop-up, also
// when the pop-up is lost with its screen.
void showSubmitFailurePopup(PresenterOwner owner, std::optional<std::string> title,
                            std::optional<std::string> message, PopupHandler handler = {});
// The same with its Retry button titled `retryTitle` (the splash screen's setup failure).
void showSubmitFailurePopup(PresenterOwner owner, std::optional<std::string> title,
                            std::optional<std::string> message, std::string retryTitle,
                            PopupHandler handler);
// No, Yes and Close.
void showConfirmationPopup(PresenterOwner owner, std::optional<std::string> title,
                           std::optional<std::string> message, std::optional<std::string> noTitle,
                           std::optional<std::string> yesTitle, PopupHandler handler = {});
// Yes alone, then (unless `singleButton`) No beside it after 1 s. Yes without `dismissOnYes`
// keeps the pop-up, deaf to touches for 3 s; the handler hears Yes at once either way.
void showAppUpdatePopup(PresenterOwner owner, std::optional<std::string> title,
                        std::optional<std::string> message, std::optional<std::string> noTitle,
                        std::optional<std::string> yesTitle, bool singleButton, bool dismissOnYes,
                        PopupHandler handler = {});
// As the app-update pop-up in the mismatch look; Yes always removes it. Logs the screen view
// and a journey line on the caller's queue first.
void showVersionMismatchPopup(PresenterOwner owner, std::optional<std::string> title,
                              std::optional<std::string> message,
                              std::optional<std::string> noTitle,
                              std::optional<std::string> yesTitle, bool singleButton,
                              bool dismissOnYes, PopupHandler handler = {});

// Banners for 2 s; `completion` runs when they have gone.
void showSuccessMessage(PresenterOwner owner, std::optional<std::string> message,
                        std::function<void()> completion = {});
void showErrorMessage(PresenterOwner owner, std::optional<std::string> message,
                      std::function<void()> completion = {});

// Adds `child`'s root view to the owner's (frame unchanged) and the child to the owner.
void embedChild(PresenterOwner owner, std::shared_ptr<platform::ui::UIViewController> child);
// Takes `child` out of its parent on a later main-queue turn.
void removeEmbeddedChild(std::shared_ptr<platform::ui::UIViewController> child);
// Takes `child` out of its parent now.
void detachFromParent(platform::ui::UIViewController& child);

// The "Equipment Added" pop-up; No answers false, Yes true. On the main queue, without a hop.
void showAddEquipmentSuccessPopup(const PresenterOwner& owner, const std::string& unitNumber,
                                  const std::string& customerUnitNumber,
                                  const std::string& serialNumber, const std::string& model,
                                  const std::string& equipmentType, PopupHandler handler = {});

}  // namespace tallowmere
