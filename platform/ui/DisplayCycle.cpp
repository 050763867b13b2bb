#include "platform/ui/DisplayCycle.h"

#include <memory>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui {
namespace {

// Alive while a pass waits on the main queue; a queue reset that drops the pass frees it, so the
// next change schedules again.
std::weak_ptr<int>& pendingPass() {
  static std::weak_ptr<int> pending;
  return pending;
}

void displayTree(UIView& view) {
  if (view.isHidden()) return;
  view.displayIfNeeded();
  for (const auto& subview : std::vector(view.subviews())) displayTree(*subview);
}

}  // namespace

void DisplayCycle::schedule() {
  if (!pendingPass().expired()) return;
  auto token = std::make_shared<int>(0);
  pendingPass() = token;
  dispatch::mainQueue().async([token] {
    pendingPass().reset();
    runNow();
  });
}

void DisplayCycle::runNow() {
  for (const auto& window : UIApplication::shared().windows()) {
    if (window->isHidden()) continue;
    window->layoutIfNeeded();
    displayTree(*window);
  }
}

}  // namespace platform::ui
