/*
 * Runs a window: it holds the root view controller, puts that controller's view inside itself once
 * shown, tells controllers when its tree becomes visible or hidden, and replays one-finger
 * touches. Both setRootViewController and setHidden reach installRootView, which loads the root's
 * view and inserts it under every other subview, so presented views stay on top. sendTouch
 * hit-tests the start point, drives the hit view's touch phases, and lets the first recognizer
 * from watchingRecognizers claim the touch.
 */
#include "platform/ui/UIWindow.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
namespace {

// The gesture recognisers that watch a touch on `hit`: its own and its ancestors', deepest first,
// stopping above the first enabled control so that its own handling wins.
std::vector<std::shared_ptr<UIGestureRecognizer>> watchingRecognizers(
    const std::shared_ptr<UIView>& hit) {
  std::vector<std::shared_ptr<UIGestureRecognizer>> watching;
  // Walks from the hit view up through its superviews and keeps only enabled recognizers, deepest
  // first.
  for (auto view = hit; view; view = view->superview()) {
    for (const auto& recognizer : view->gestureRecognizers()) {
      if (recognizer->isEnabled()) watching.push_back(recognizer);
    }
    auto* control = dynamic_cast<UIControl*>(view.get());
    // The control's own recognizers are already added, so breaking here leaves out only its
    // ancestors'. For example, a tap recognizer on a row around an enabled switch never watches
    // the switch's touch.
    if (control != nullptr && control->isEnabled()) break;
  }
  return watching;
}

}  // namespace

UIWindow::UIWindow() : UIWindow(UIScreen::main().bounds()) {}

// Calls UIView::setHidden directly, so a new window starts hidden without registering with the
// application or installing a root view.
UIWindow::UIWindow(CGRect frame) : UIView(frame) { UIView::setHidden(true); }

UIWindow::UIWindow(const std::shared_ptr<UIWindowScene>& windowScene) : UIWindow() {
  windowScene_ = windowScene;
}

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  // Setting the current root again returns early, so its view is not torn off and put back.
  if (controller == root_) return;
  if (auto old = std::move(root_)) {
    // The old tree leaves the window with everything it presented; the window's reference was
    // the one that kept it.
    for (auto presented = old->presentedViewController(); presented;
         presented = presented->presentedViewController()) {
      if (presented->isViewLoaded()) presented->view()->removeFromSuperview();
    }
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
  }
  root_ = std::move(controller);
  // Off screen, the new root's view stays unloaded; a later setHidden(false) on screen installs
  // it.
  if (isOnScreen()) installRootView();
}

void UIWindow::installRootView() {
  if (!root_) return;
  const auto& view = root_->view();
  // The view is already a direct subview, so its frame and position are left alone.
  if (view->superview().get() == this) return;
  view->setFrame(bounds());
  // Index 0 keeps the root view beneath presented controllers' views.
  insertSubview(view, 0);
}

void UIWindow::makeKey() {
  // When sharedView gives nothing, the window does not become key.
  auto self = std::static_pointer_cast<UIWindow>(sharedView());
  if (self) UIApplication::shared().setKeyWindow(self);
}

void UIWindow::makeKeyAndVisible() {
  // Becoming key comes first, so isKeyWindow is already true while setHidden(false) announces
  // appearance.
  makeKey();
  setHidden(false);
}

bool UIWindow::isKeyWindow() const { return UIApplication::shared().keyWindow().get() == this; }

void UIWindow::setHidden(bool hidden) {
  // A call that changes nothing returns here, so visibility is announced only on a real change.
  if (hidden == isHidden()) return;
  UIView::setHidden(hidden);
  if (!hidden) {
    // Shown but not on screen: the flag clears, but the window is not registered and no controller
    // appears.
    if (!isOnScreen()) return;
    if (auto self = std::static_pointer_cast<UIWindow>(sharedView())) {
      UIApplication::shared().registerWindow(self);
    }
    // The root view is still in place from an earlier showing, so only the visibility change is
    // announced; otherwise installRootView puts the view in.
    if (root_ && root_->isViewLoaded() && root_->view()->superview().get() == this) {
      UIViewController::viewTreeVisibilityChanged(*this, false, true);
    } else {
      installRootView();
    }
  } else {
    // Hiding keeps the root view in the window, so showing again takes the announcement branch
    // above.
    UIViewController::viewTreeVisibilityChanged(*this, true, false);
  }
}

UIEdgeInsets UIWindow::safeAreaInsets() const { return DeviceProfile::current().safeAreaInsets; }

std::shared_ptr<UIView> UIWindow::sendTouch(CGPoint from, CGPoint to) {
  // While the application ignores interaction, or the window is hidden, no view gets any touch.
  if (UIApplication::shared().isIgnoringInteractionEvents() || isHidden()) return nullptr;
  auto hit = hitTest(from);
  if (!hit) return nullptr;
  auto self = std::static_pointer_cast<UIWindow>(sharedView());
  // A single touch object goes through every phase, and all recognizers read that same object.
  auto touch = std::make_shared<UITouch>(self, hit, from);
  UITouches touches{touch};
  auto watching = watchingRecognizers(hit);

  hit->touchesBegan(touches);
  // A moved phase is sent only when the end point differs from the start; a tap gets just began
  // and ended.
  if (to != from) {
    touch->update(UITouch::Phase::moved, to);
    hit->touchesMoved(touches);
  }
  // The touch is marked ended before recognizers are asked, so they judge the finished touch
  // against its start point.
  touch->update(UITouch::Phase::ended, to);
  std::shared_ptr<UIGestureRecognizer> recognized;
  for (const auto& recognizer : watching) {
    // Recognizers whose view is gone are skipped; the first match in deepest-first order wins, so
    // an inner view's recognizer beats an outer one's.
    if (recognizer->view() && recognizer->recognizes(*touch, from)) {
      recognized = recognizer;
      break;
    }
  }
  if (recognized) recognized->recognize(touch);
  // A claiming recognizer that cancels touches makes the hit view get touchesCancelled instead of
  // touchesEnded; otherwise the view still gets touchesEnded even though a recognizer fired.
  if (recognized && recognized->cancelsTouchesInView()) {
    touch->update(UITouch::Phase::cancelled, to);
    hit->touchesCancelled(touches);
  } else {
    hit->touchesEnded(touches);
  }
  return hit;
}

}  // namespace platform::ui
