/*
 * Starts the forms engine and turns its result into either a finished sign-in or a screen shown in
 * the app. A sign-in-only run marks the user as authenticated, may post the equipment-history
 * request, makes a follow-up call and returns. Every other result moves to the main queue, where
 * the loader is hidden and the app exits, shows a failure popup, or embeds the returned navigation
 * controller full-screen under the given view controller. The configuration is captured by
 * reference, so the caller must keep it alive until the main-queue step has run; `signInOnly` is
 * read again there.
 */
#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace {

using platform::forms::FormManager;
using platform::forms::QuillmoorNavigationController;

// Shows a popup whose title is the localized "Error" and whose message is the localized text for
// `key`; the completion ignores the user's answer.
void showFailure(const AppManager::ViewController& viewController, const char* key,
                 const char* defaultText) {
  auto& store = CoreDataManager::shared();
  showSubmitFailurePopup(viewController, store.localizedText("Error", "Error"),
                         store.localizedText(key, defaultText), [](std::optional<bool>) {});
}

}  // namespace

void AppManager::startFormsEngine(ViewController viewController,
                                  FormsConfiguration& configuration) {
  auto& forms = FormManager::sharedInstance();
  forms.applyConfiguration(configuration);
  // The engine's JSON argument is dropped; only the screens and the message go on.
  forms.startEngine([this, viewController, &configuration](
                        std::shared_ptr<QuillmoorNavigationController> screens,
                        const platform::json::Value&, const std::string& message) {
    onFormsEngineResult(viewController, configuration, std::move(screens), message);
  });
}

void AppManager::onFormsEngineResult(ViewController viewController,
                                     FormsConfiguration& configuration,
                                     std::shared_ptr<QuillmoorNavigationController> screens,
                                     const std::string& message) {
  // Every engine result clears the pending-sync flag, whatever branch follows.
  if (isSyncRequired) isSyncRequired = false;
  if (configuration.signInOnly) {
    QuillmoorUserAuthenticated = true;
    // The equipment-history request is posted only when a user id is stored and a unit number is
    // waiting.
    if (isUserSignedIn(false) && !unitNumberForEquipmentHistory.get().empty()) {
      platform::NotificationCenter::defaultCenter().post("launchEquipmentHistory");
    }
    FormManager::sharedInstance().signInFollowUp(7);
    return;
  }
  // The message is copied and the screens moved into the closure, because the caller's references
  // may not outlive this call.
  platform::dispatch::mainQueue().async(
      [this, viewController, &configuration, message, screens = std::move(screens)] {
        showFormsEngineResult(viewController, configuration, message, screens);
      });
}

void AppManager::showFormsEngineResult(ViewController viewController,
                                       FormsConfiguration& configuration,
                                       const std::string& message,
                                       std::shared_ptr<QuillmoorNavigationController> screens) {
  // The loader is hidden before any branch, so each outcome below starts without it.
  if (viewController) showLoader(*viewController, false);
  if (configuration.exitAfterSignIn) {
    // Only an exact match with the engine's success message ends the process with status 0; any
    // other message shows the generic failure.
    if (message == FormManager::successMessage) {
      platform::exitProcess(0);
      return;
    }
    showFailure(viewController, "SomethingWentWrong", "Something went wrong.");
    return;
  }
  // A null screens pointer is reported as the forms service being down.
  if (!screens) {
    showFailure(viewController, "FormsServiceDown",
                "Quillmoor services are not available, please try again later.");
    return;
  }
  // Another set-up overwrote the configuration meanwhile: its sign-in shows nothing.
  if (configuration.signInOnly) return;
  screens->setQuillmoorDelegate(this);
  const auto screen = platform::ui::UIScreen::main().bounds();
  // Full main-screen frame, clear background and over-current-context presentation let the screen
  // underneath show through.
  screens->view()->setFrame({{0, 0}, screen.size});
  screens->view()->setBackgroundColor(platform::ui::UIColor::clear());
  screens->setModalPresentationStyle(
      platform::ui::UIViewController::ModalPresentationStyle::overCurrentContext);
  // Without a view controller the screens are set up but never embedded, and `isQuillmoorActive`
  // is left unchanged.
  if (!viewController) return;
  if (const auto navigation = viewController->navigationController()) {
    navigation->setNavigationBarHidden(true);
  }
  // We are already on the main queue, so these detaches run after this call returns, which is
  // after `embedChild`; only the children present before the loop are removed.
  for (const auto& child : viewController->children()) {
    platform::dispatch::mainQueue().async([child] { detachFromParent(*child); });
  }
  embedChild(viewController, screens);
  isQuillmoorActive = true;
}

}  // namespace tallowmere
