/*
 * Builds and presents a one-button alert inside a single main-queue task, so callers on any thread
 * can use it.
 */
#include "app/ui/AlertPresenter.h"

#include "app/model/CoreDataManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIAlertController.h"

namespace tallowmere {

void showAlert(std::shared_ptr<platform::ui::UIViewController> controller, std::string title,
               std::string message, std::function<void()> action) {
  using platform::ui::UIAlertAction;
  using platform::ui::UIAlertController;
  // Everything is moved into the task, which keeps the controller alive until the alert has been
  // presented.
  platform::dispatch::mainQueue().async([controller = std::move(controller),
                                         title = std::move(title), message = std::move(message),
                                         action = std::move(action)] {
    // A null controller makes the task do nothing.
    if (!controller) return;
    auto alert =
        std::make_shared<UIAlertController>(title, message, UIAlertController::Style::alert);
    alert->addAction(std::make_shared<UIAlertAction>(
        CoreDataManager::shared().localizedText("OK", "OK"), UIAlertAction::Style::defaultStyle,
        [action](UIAlertAction&) {
          // An empty action leaves the OK tap with nothing to run.
          if (action) action();
        }));
    controller->present(alert, true);
  });
}

}  // namespace tallowmere
