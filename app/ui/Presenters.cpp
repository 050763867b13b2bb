/*
 * Puts the app's alerts, pop-ups, banners and child screens on a given owner controller. Each
 * public call checks the owner and then queues its work on the main queue. There a pop-up is made
 * screen-sized, added on top of the owner's view, and given button closures that remove it and
 * then report an optional yes/no answer to the caller. Failure pop-ups share one app-wide flag, so
 * a new one is dropped while another holds it, and a guard object clears that flag once, whichever
 * way the pop-up ends.
 */
#include "app/ui/Presenters.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/equipment/AddEquipmentSuccessAlertView.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/AppUpdateView.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/ConfirmationView.h"
#include "app/ui/MessageBannerView.h"
#include "app/ui/Palette.h"
#include "app/ui/PopupTexts.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "app/ui/Utils.h"
#include "app/ui/ValidationErrorView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

using platform::ui::UIAlertAction;
using platform::ui::UIAlertController;
using platform::ui::UIView;
using platform::ui::UIViewController;

// How long, in seconds, a kept update pop-up ignores touches after Yes is tapped.
constexpr double kKeptPopupDeafSeconds = 3;

// Always asynchronous, even when called on the main thread, so the work runs on a later turn after
// the caller returns.
void onMain(std::function<void()> work) { platform::dispatch::mainQueue().async(std::move(work)); }

// The work of a presenter; nothing without an owner to show on.
void onMainFor(const PresenterOwner& owner, std::function<void()> work) {
  // A null owner drops the work at once, before anything is queued; the queued work then uses the
  // owner without checking it again.
  if (owner) onMain(std::move(work));
}

// A pop-up over the whole screen on the backdrop colour, made but not yet added.
template <class Popup>
std::shared_ptr<Popup> makePopup() {
  // The frame takes the screen size at the moment the pop-up is made.
  auto popup = std::make_shared<Popup>(
      platform::ui::CGRect(0, 0, Utils::screenWidth(), Utils::screenHeight()));
  popup->setBackgroundColor(popupBackdropColor);
  return popup;
}

void addOnTop(const PresenterOwner& owner, const std::shared_ptr<UIView>& popup) {
  // The pop-up is added as the owner view's last subview, so it sits above the views already
  // there.
  owner->view()->addSubview(popup);
}

// A button's closure: takes the pop-up away, then tells the caller. The pop-up is held weakly:
// it owns the closure.
std::function<void()> removeThenAnswer(const std::shared_ptr<UIView>& popup, PopupHandler handler,
                                       std::optional<bool> answer) {
  std::weak_ptr<UIView> weakPopup = popup;
  // The handler and answer are copied in. Removal comes first, so the handler runs with the pop-up
  // already off screen and may show another one.
  return [weakPopup, handler = std::move(handler), answer] {
    const auto shown = weakPopup.lock();  // alive until the handler has run
    if (shown) shown->removeFromSuperview();
    if (handler) handler(answer);
  };
}

// Whether the screen whose tree holds `view` is still part of some window's screens (a screen
// pushed over keeps its pop-up for when it comes back).
bool screenStillShown(const UIView& view) {
  // Climbs to the root of the view's tree; only that root's controller counts as the screen.
  const UIView* top = &view;
  while (auto parent = top->superview()) top = parent.get();
  const UIViewController* screen = top->viewController();
  // A detached tree with no controller is judged not shown.
  if (!screen) return false;
  bool found = false;
  for (const auto& window : platform::ui::UIApplication::shared().windows()) {
    if (const auto& root = window->rootViewController()) {
      // Every window's root controller tree is searched, matching by address, and `found` stays
      // true once any match is seen.
      root->forEachInTree([&](UIViewController& controller) { found |= &controller == screen; });
    }
  }
  return found;
}

// The failure pop-up guard for one pop-up, let go once: by a button, when the pop-up is lost
// with its screen, or when the pop-up dies. A lost pop-up that kept the guard would silence
// every later failure.
class FailurePopupGuard {
 public:
  // Taking the guard raises the app-wide flag that makes showSubmitFailurePopup drop new failure
  // pop-ups.
  FailurePopupGuard() { AppManager::shared().customPopupDisplayed = true; }
  ~FailurePopupGuard() { release(); }
  FailurePopupGuard(const FailurePopupGuard&) = delete;
  FailurePopupGuard& operator=(const FailurePopupGuard&) = delete;

  void release() {
    // held_ lets release be called more than once: a button, the left-window check and the
    // destructor may all call it, and only the first call clears the flag.
    if (!held_) return;
    held_ = false;
    AppManager::shared().customPopupDisplayed = false;
  }

 private:
  bool held_ = true;
};

void wireFailurePopup(const std::shared_ptr<SubmitFailureView>& popup, PopupHandler handler) {
  // Owned by the pop-up's closures, so it dies with the pop-up.
  auto guard = std::make_shared<FailurePopupGuard>();
  // Builds one button closure per answer, each holding the guard strongly alongside its
  // remove-and-answer closure.
  auto answer = [guard, popup, handler](std::optional<bool> value) {
    auto removeAndAnswer = removeThenAnswer(popup, handler, value);
    return [guard, removeAndAnswer] {
      // The guard is released before the handler runs, so a handler that shows another failure
      // pop-up is not dropped by the flag.
      guard->release();
      removeAndAnswer();
    };
  };
  // Retry answers false and close answers nullopt; this pop-up never answers true.
  popup->retryButtonPressed = answer(false);
  popup->closeButtonPressed = answer(std::nullopt);
  std::weak_ptr<SubmitFailureView> weakPopup = popup;
  // This closure holds the guard strongly, but the queued check takes it weakly, so a pending
  // check does not keep the flag raised after the pop-up dies.
  popup->leftWindow = [guard, weakPopup] {
    // Transitions put views back on a later turn; judge once they have.
    onMain([weakGuard = std::weak_ptr<FailurePopupGuard>(guard), weakPopup] {
      const auto shown = weakPopup.lock();
      const auto held = weakGuard.lock();
      // Released only if the pop-up still exists, the guard is still held, the pop-up is in no
      // window, and its screen is in no window's controller tree.
      if (shown && held && !shown->window() && !screenStillShown(*shown)) held->release();
    });
  };
}

void showAppUpdateKind(PresenterOwner owner, std::optional<std::string> title,
                       std::optional<std::string> message, std::optional<std::string> noTitle,
                       std::optional<std::string> yesTitle, bool singleButton, bool dismissOnYes,
                       bool mismatchLayout, PopupHandler handler) {
  // [=] copies the owner and every option into the queued work.
  onMainFor(owner, [=] {
    auto popup = makePopup<AppUpdateView>();
    if (mismatchLayout) {
      popup->configureMismatchLayout(message, title, noTitle, yesTitle, singleButton);
    } else {
      popup->configureUpdateLayout(message, title, noTitle, yesTitle, singleButton);
    }
    addOnTop(owner, popup);
    // No always removes the pop-up and answers false.
    popup->noButtonPressed = removeThenAnswer(popup, handler, false);
    if (dismissOnYes) {
      popup->yesButtonPressed = removeThenAnswer(popup, handler, true);
      return;
    }
    std::weak_ptr<AppUpdateView> weakPopup = popup;
    // Without dismissOnYes, Yes keeps the pop-up and answers true on every tap. It also ignores
    // touches for 3 s, so a quick second tap does nothing, and touches come back only if the
    // pop-up still exists.
    popup->yesButtonPressed = [weakPopup, handler] {
      if (auto shown = weakPopup.lock()) {
        shown->setUserInteractionEnabled(false);
        AppManager::shared().runOnMainAfterDelay(
            [weakPopup] {
              if (auto kept = weakPopup.lock()) kept->setUserInteractionEnabled(true);
            },
            kKeptPopupDeafSeconds);
      }
      if (handler) handler(true);
    };
  });
}

void showBanner(PresenterOwner owner, MessageBannerView::Kind kind,
                std::optional<std::string> message, std::function<void()> completion) {
  onMainFor(owner, [owner, kind, message = std::move(message),
                    completion = std::move(completion)]() mutable {
    MessageBannerView::display(owner, kind, message, std::move(completion));
  });
}

}  // namespace

void showAlert(PresenterOwner owner, std::string title, std::string message, AlertHandler handler) {
  onMainFor(owner, [=] {
    auto alert =
        std::make_shared<UIAlertController>(title, message, UIAlertController::Style::alert);
    alert->addAction(std::make_shared<UIAlertAction>(
        capitalizedOkTitle(), UIAlertAction::Style::defaultStyle, [handler](UIAlertAction& action) {
          if (handler) handler(action);
        }));
    owner->present(alert, true);
  });
}

void showYesNoAlert(PresenterOwner owner, std::string title, std::string message,
                    AlertHandler yesHandler, AlertHandler noHandler) {
  onMainFor(owner, [=] {
    auto& store = CoreDataManager::shared();
    auto alert =
        std::make_shared<UIAlertController>(title, message, UIAlertController::Style::alert);
    setMessageAlignment(*alert, platform::ui::NSTextAlignment::left);
    // Each button is added only when its handler is set, No before Yes, with localized titles that
    // default to No and Yes.
    if (noHandler) {
      alert->addAction(std::make_shared<UIAlertAction>(
          store.localizedText("No", "No"), UIAlertAction::Style::defaultStyle, noHandler));
    }
    if (yesHandler) {
      alert->addAction(std::make_shared<UIAlertAction>(
          store.localizedText("Yes", "Yes"), UIAlertAction::Style::defaultStyle, yesHandler));
    }
    owner->present(alert, true);
  });
}

void showValidationErrorPopup(PresenterOwner owner, std::optional<std::string> message,
                              PopupHandler handler) {
  onMainFor(owner, [=] {
    auto popup = makePopup<ValidationErrorView>();
    addOnTop(owner, popup);
    popup->configure(message, std::nullopt);
    // OK removes the pop-up and answers false.
    popup->okButtonPressed = removeThenAnswer(popup, handler, false);
  });
}

void showInfoPopup(PresenterOwner owner,
                   std::optional<platform::ui::NSAttributedString> attributedMessage,
                   std::optional<std::string> message, PopupHandler handler) {
  onMainFor(owner, [=] {
    auto popup = makePopup<ValidationErrorView>();
    // Reuses the validation pop-up with an info image, black text and a theme-blue button.
    popup->imageStatus->setImage(platform::ui::UIImage::named("info_icon"));
    popup->labelValidationMessage->setTextColor(platform::ui::UIColor::black());
    popup->buttonOk->setBackgroundColor(palette::themeBlue);
    addOnTop(owner, popup);
    // An attributed message wins over the plain one when both are given.
    if (attributedMessage) {
      popup->configureAttributed(*attributedMessage, std::nullopt);
    } else {
      popup->configure(message, std::nullopt);
    }
    popup->okButtonPressed = removeThenAnswer(popup, handler, false);
  });
}

void showSubmitSuccessPopup(PresenterOwner owner, std::optional<std::string> title,
                            std::optional<std::string> message) {
  onMainFor(owner, [=] {
    auto popup = makePopup<SubmitSuccessView>();
    addOnTop(owner, popup);
    // Absent texts leave the labels as the interface file set them.
    if (message) popup->labelSubmitMessage->setText(*message);
    if (title) popup->labelSubmitTitle->setText(*title);
    // There is no caller handler: OK only removes the pop-up.
    popup->okButtonPressed = removeThenAnswer(popup, {}, false);
  });
}

void showSubmitFailurePopup(PresenterOwner owner, std::optional<std::string> title,
                            std::optional<std::string> message, PopupHandler handler) {
  // The retry button carries the capitalized OK title.
  showSubmitFailurePopup(std::move(owner), std::move(title), std::move(message),
                         capitalizedOkTitle(), std::move(handler));
}

void showSubmitFailurePopup(PresenterOwner owner, std::optional<std::string> title,
                            std::optional<std::string> message, std::string retryTitle,
                            PopupHandler handler) {
  onMainFor(owner, [=] {
    // While the flag is raised, the new pop-up is dropped without calling its handler.
    if (AppManager::shared().customPopupDisplayed) return;
    auto popup = makePopup<SubmitFailureView>();
    addOnTop(owner, popup);
    popup->configure(message, title, retryTitle);
    wireFailurePopup(popup, handler);
    // An owner already off screen for good never shows it: judge it as one that left.
    if (!popup->window()) popup->leftWindow();
  });
}

void showConfirmationPopup(PresenterOwner owner, std::optional<std::string> title,
                           std::optional<std::string> message, std::optional<std::string> noTitle,
                           std::optional<std::string> yesTitle, PopupHandler handler) {
  onMainFor(owner, [=] {
    auto popup = makePopup<ConfirmationView>();
    popup->configure(message, title, noTitle, yesTitle);
    addOnTop(owner, popup);
    // No answers false, Yes answers true and close answers nullopt, each removing the pop-up
    // first.
    popup->noButtonPressed = removeThenAnswer(popup, handler, false);
    popup->yesButtonPressed = removeThenAnswer(popup, handler, true);
    popup->closeButtonPressed = removeThenAnswer(popup, handler, std::nullopt);
  });
}

void showAppUpdatePopup(PresenterOwner owner, std::optional<std::string> title,
                        std::optional<std::string> message, std::optional<std::string> noTitle,
                        std::optional<std::string> yesTitle, bool singleButton, bool dismissOnYes,
                        PopupHandler handler) {
  showAppUpdateKind(std::move(owner), std::move(title), std::move(message), std::move(noTitle),
                    std::move(yesTitle), singleButton, dismissOnYes, false, std::move(handler));
}

void showVersionMismatchPopup(PresenterOwner owner, std::optional<std::string> title,
                              std::optional<std::string> message,
                              std::optional<std::string> noTitle,
                              std::optional<std::string> yesTitle, bool singleButton,
                              bool /*dismissOnYes: Yes always removes this one*/,
                              PopupHandler handler) {
  // Logged as a screen view and a user event under the same name before the pop-up is queued, even
  // when the owner is null.
  const std::string screen = "VersionMismatchPopup";
  AnalyticsService::shared().logScreenView(screen);
  LogManager::shared().logUserEvent(screen);
  // Always uses the mismatch layout, with Yes removing the pop-up, whatever the caller passed.
  showAppUpdateKind(std::move(owner), std::move(title), std::move(message), std::move(noTitle),
                    std::move(yesTitle), singleButton, true, true, std::move(handler));
}

void showSuccessMessage(PresenterOwner owner, std::optional<std::string> message,
                        std::function<void()> completion) {
  showBanner(std::move(owner), MessageBannerView::Kind::success, std::move(message),
             std::move(completion));
}

void showErrorMessage(PresenterOwner owner, std::optional<std::string> message,
                      std::function<void()> completion) {
  showBanner(std::move(owner), MessageBannerView::Kind::error, std::move(message),
             std::move(completion));
}

void embedChild(PresenterOwner owner, std::shared_ptr<UIViewController> child) {
  // A null child is dropped before anything is queued; the owner is checked in onMainFor.
  if (!child) return;
  onMainFor(owner, [owner, child] {
    // The view is added first, then addChild, then didMove with the owner: the platform's order
    // for adding a child controller.
    owner->view()->addSubview(child->view());
    owner->addChild(child);
    child->didMove(owner.get());
  });
}

void removeEmbeddedChild(std::shared_ptr<UIViewController> child) {
  // Queued like the presenters; the child is held strongly until the detach runs.
  if (child) onMain([child = std::move(child)] { detachFromParent(*child); });
}

void detachFromParent(UIViewController& child) {
  // willMove(nullptr) comes before removal, and viewIfLoaded avoids loading a view only to remove
  // it.
  child.willMove(nullptr);
  if (const auto& view = child.viewIfLoaded()) view->removeFromSuperview();
  child.removeFromParent();
}

void showAddEquipmentSuccessPopup(const PresenterOwner& owner, const std::string& unitNumber,
                                  const std::string& customerUnitNumber,
                                  const std::string& serialNumber, const std::string& model,
                                  const std::string& equipmentType, PopupHandler handler) {
  // Runs at once on the calling thread rather than on the main queue, so the caller must already
  // be on the main thread.
  if (!owner) return;
  auto popup = makePopup<AddEquipmentSuccessAlertView>();
  addOnTop(owner, popup);
  popup->configure(unitNumber, customerUnitNumber, serialNumber, model, equipmentType);
  // No answers false and Yes answers true.
  popup->noButtonPressed = removeThenAnswer(popup, handler, false);
  popup->yesButtonPressed = removeThenAnswer(popup, handler, true);
}

}  // namespace tallowmere
