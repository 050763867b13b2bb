/*
 * Gives the engine's navigation stack a white backdrop behind the strip above its bar, and
 * forwards analytics to the delegate. loadView creates the backdrop with an empty frame, and each
 * layout pass sizes it to the bar's current top edge.
 */
#include "platform/forms/QuillmoorNavigationController.h"

#include "platform/forms/QuillmoorDelegate.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIView.h"

namespace platform::forms {

void QuillmoorNavigationController::loadView() {
  UINavigationController::loadView();
  statusBackdrop_ = std::make_shared<ui::UIView>(ui::CGRect());
  statusBackdrop_->setBackgroundColor(ui::UIColor::white());
  // Index 0 keeps the backdrop behind every other subview.
  view()->insertSubview(statusBackdrop_, 0);
}

void QuillmoorNavigationController::viewDidLayoutSubviews() {
  UINavigationController::viewDidLayoutSubviews();
  // A layout pass before loadView has no backdrop to size.
  if (!statusBackdrop_) return;
  const auto& bar = navigationBar();
  // A hidden bar leaves no strip, so the backdrop gets zero height.
  const double top = isNavigationBarHidden() ? 0 : bar->frame().minY();
  statusBackdrop_->setFrame({{0, 0}, {view()->bounds().size.width, top}});
}

bool QuillmoorNavigationController::reportAnalytics(const FormsAnalyticsRequest& request) const {
  auto* delegate = quillmoorDelegate();
  // Nothing is logged when either check fails.
  if (delegate == nullptr || !request.isWellFormed()) return false;
  delegate->logFormsAnalytics(request);
  return true;
}

}  // namespace platform::forms
