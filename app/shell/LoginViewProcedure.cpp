/*
 * Runs the sign-in screen's push as a procedure. The procedure's condition keeps it from
 * overlapping any other screen presentation, and its work is sent to the main queue. Finishing
 * straight after the push releases the exclusion for the next presentation.
 */
#include "app/shell/LoginViewProcedure.h"

#include "app/model/CoreDataManager.h"
#include "app/signin/LoginViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/operations/ProcedureCondition.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

LoginViewProcedure::LoginViewProcedure(
    std::shared_ptr<platform::ui::UINavigationController> navigationController,
    bool hideNavigationBar, std::string errorMessage)
    : navigationController(std::move(navigationController)),
      hideNavigationBar(hideNavigationBar),
      errorMessage(std::move(errorMessage)) {
  // Shares the category with every presenting procedure, so the queue runs at most one of them at
  // a time.
  addCondition(std::make_shared<platform::operations::MutuallyExclusive>(presentationCategory));
}

void LoginViewProcedure::execute() {
  // The copied shared pointer keeps the procedure alive until the main-queue block has run.
  auto self = std::static_pointer_cast<LoginViewProcedure>(shared_from_this());
  platform::dispatch::mainQueue().async([self] {
    self->pushSignInScreen();
    // Finishes whether or not the push happened, so a missing controller or scene never holds the
    // exclusion forever.
    self->finish();
  });
}

void LoginViewProcedure::pushSignInScreen() {
  if (!navigationController) return;
  // The scenes are registered before the storyboard is asked for the sign-in screen.
  LoginViewController::registerScenes();
  const auto screen = platform::ui::UIStoryboard::named("Onboarding")
                          ->instantiate<LoginViewController>("LoginViewController");
  if (!screen) return;
  navigationController->setNavigationBarHidden(hideNavigationBar);
  screen->hideNavigationBar = hideNavigationBar;
  navigationController->pushViewController(screen, true);
  // Why the person has to sign in again (a refused or inactive user) is said on arrival.
  if (!errorMessage.empty()) {
    screen->showFailurePopup(CoreDataManager::shared().localizedText("Error", "Error"),
                             errorMessage, false);
  }
}

void queueSignInScreen(std::shared_ptr<platform::ui::UINavigationController> navigationController,
                       std::string errorMessage) {
  // The queue may go: what was added to it runs to its end.
  platform::operations::ProcedureQueue queue;
  // This helper always hides the navigation bar.
  queue.add(std::make_shared<LoginViewProcedure>(std::move(navigationController), true,
                                                 std::move(errorMessage)));
}

}  // namespace tallowmere
