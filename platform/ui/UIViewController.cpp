/*
 * Loads a controller's view lazily and tracks appearance through four states, passing each
 * transition on to children whose views lie inside its own view. Window changes reach controllers
 * through viewTreeVisibilityChanged. present and dismiss drive appearance themselves and mark
 * controllers transitionManaged_ so that window-driven forwarding skips them. Presentations finish
 * on the main queue through finishTransition, which always runs its callback later, never inline.
 * Containment keeps children as shared pointers, and presentation links run from the topmost
 * parent of the containment tree.
 */
#include "platform/ui/UIViewController.h"

#include <algorithm>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/ScreenMotion.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPopoverPresentationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui {
namespace {

// Controllers whose root views lie in `view`'s tree, not looking inside those views: their own
// appearance forwarding reaches the controllers further down.
void collectControllers(UIView& view, std::vector<std::shared_ptr<UIViewController>>& found) {
  // Stops at the first controller's root view and leaves deeper controllers to that controller's
  // own forwarding.
  if (auto* controller = view.viewController()) {
    if (auto shared =
            std::static_pointer_cast<UIViewController>(controller->weak_from_this().lock())) {
      found.push_back(std::move(shared));
    }
    return;
  }
  for (const auto& subview : std::vector(view.subviews())) collectControllers(*subview, found);
}

}  // namespace

UIViewController::UIViewController() = default;

UIViewController::~UIViewController() {
  // Clears the view's back-pointer only if it still points here, leaving a view later given to
  // another controller untouched.
  if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
}

const std::shared_ptr<UIView>& UIViewController::view() {
  if (!view_) {
    loadView();
    // If an overriding loadView set no view, the base one makes one, so viewDidLoad always finds a
    // view.
    if (!view_) UIViewController::loadView();
    viewDidLoad();
  }
  return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
  if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
  view_ = std::move(view);
  if (view_) view_->viewController_ = this;
}

void UIViewController::loadView() {
  // Without a storyboard view, a plain view the size of the main screen is used.
  if (loadViewFromStoryboard()) return;
  setView(std::make_shared<UIView>(UIScreen::main().bounds()));
}

void UIViewController::setTitle(std::optional<std::string> title) {
  title_ = title;
  // A null title becomes an empty string on the navigation item; the tab bar item keeps the title
  // it got when it was created.
  navigationItem().setTitle(title.value_or(""));
}

UINavigationItem& UIViewController::navigationItem() { return *sharedNavigationItem(); }

std::shared_ptr<UINavigationItem> UIViewController::sharedNavigationItem() {
  if (!navigationItem_) {
    navigationItem_ = std::make_shared<UINavigationItem>();
    navigationItem_->setTitle(title_.value_or(""));
  }
  return navigationItem_;
}

UITabBarItem& UIViewController::tabBarItem() { return *sharedTabBarItem(); }

std::shared_ptr<UITabBarItem> UIViewController::sharedTabBarItem() {
  if (!tabBarItem_) {
    tabBarItem_ = std::make_shared<UITabBarItem>();
    tabBarItem_->title = title_;
  }
  return tabBarItem_;
}

// --- Appearance ---

void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    // A repeated begin in the same direction is ignored and not passed to the children.
    if (appearance_ == Appearance::appeared || appearance_ == Appearance::appearing) return;
    loadViewIfNeeded();  // a screen appears with its view
    appearance_ = Appearance::appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::disappeared || appearance_ == Appearance::disappearing) return;
    appearance_ = Appearance::disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // The parent's will-callback runs before its children's.
  for (const auto& child : appearanceChildren())
    child->beginAppearanceTransition(appearing, animated);
}

void UIViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::appearing) {
    appearance_ = Appearance::appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::disappearing) {
    appearance_ = Appearance::disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    // An end without a pending begin does nothing, and the children are not visited.
    return;
  }
  for (const auto& child : appearanceChildren()) child->endAppearanceTransition();
}

std::vector<std::shared_ptr<UIViewController>> UIViewController::appearanceChildren() const {
  std::vector<std::shared_ptr<UIViewController>> inView;
  for (const auto& child : children_) {
    // Children whose views lie outside this view's tree get no appearance forwarding from it.
    if (view_ && child->view_ && child->view_->isDescendant(*view_)) inView.push_back(child);
  }
  return inView;
}

void UIViewController::viewTreeVisibilityChanged(UIView& root, bool wasVisible, bool isVisible) {
  if (wasVisible == isVisible) return;
  std::vector<std::shared_ptr<UIViewController>> controllers;
  collectControllers(root, controllers);
  // Controllers inside a present or dismiss are left to that transition.
  std::erase_if(controllers, [](const auto& controller) { return controller->transitionManaged_; });
  for (const auto& controller : controllers)
    controller->beginAppearanceTransition(isVisible, false);
  for (const auto& controller : controllers) controller->endAppearanceTransition();
}

void UIViewController::finishTransition(bool animated, double duration,
                                        std::function<void()> finish) {
  auto counted = [finish = std::move(finish), motion = std::make_shared<ScreenMotion>()] {
    if (finish) finish();
  };
  // Even without animation, finish runs on a later main-queue turn.
  if (animated) {
    dispatch::mainQueue().asyncAfter(dispatch::MainQueue::Duration(duration), std::move(counted));
  } else {
    dispatch::mainQueue().async(std::move(counted));
  }
}

// --- Containment ---

void UIViewController::addChild(std::shared_ptr<UIViewController> child) {
  // Adding to the same parent again, or adding itself, does nothing.
  if (!child || child.get() == this || child->parent().get() == this) return;
  child->removeFromParent();
  // willMove runs after the child left its old parent and before parent_ points here.
  child->willMove(this);
  child->parent_ = sharedController();
  children_.push_back(std::move(child));
}

void UIViewController::removeFromParent() {
  auto parent = this->parent();
  if (!parent) return;
  auto self = sharedController();  // the parent may hold the last reference
  std::erase_if(parent->children_, [&](const auto& child) { return child.get() == this; });
  parent_.reset();
  // The parent link is already gone when didMove(nullptr) runs.
  didMove(nullptr);
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
  for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(ancestor)) {
      return navigation;
    }
  }
  return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
  for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
    if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(ancestor)) return tabs;
  }
  return nullptr;
}

// --- Presentation ---

UIViewController* UIViewController::containmentRoot() {
  // Presentation is anchored at the topmost parent of the containment tree.
  UIViewController* top = this;
  for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) top = ancestor.get();
  return top;
}

void UIViewController::present(std::shared_ptr<UIViewController> controller, bool animated,
                               std::function<void()> completion) {
  UIViewController* presenter = containmentRoot();
  UIWindow* window = presenter->view_ ? presenter->view_->window() : nullptr;
  // Refuses when the root already presents something, has no window, or when the controller has a
  // parent or is presented elsewhere.
  if (!controller || presenter->presented_ || window == nullptr || controller->parent() ||
      !controller->presenting_.expired()) {
    return;
  }
  // Only full-screen presentation makes the presenter disappear; other styles leave it appeared.
  bool coversPresenter = controller->modalPresentationStyle_ == ModalPresentationStyle::fullScreen;
  auto presenterShared = presenter->sharedController();
  presenter->presented_ = controller;
  controller->presenting_ = presenterShared;
  controller->beingPresented_ = true;
  // With the flag set, adding the view to the window below triggers no window-driven appearance
  // calls for this controller.
  controller->transitionManaged_ = true;
  controller->view()->setFrame(window->bounds());
  window->addSubview(controller->view());
  if (coversPresenter) presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  finishTransition(animated, transitionDuration,
                   [controller, presenterShared, coversPresenter, completion] {
                     controller->beingPresented_ = false;
                     controller->transitionManaged_ = false;
                     controller->endAppearanceTransition();
                     if (coversPresenter) presenterShared->endAppearanceTransition();
                     if (completion) completion();
                   });
}

void UIViewController::dismiss(bool animated, std::function<void()> completion) {
  UIViewController* presenter = containmentRoot();
  // When called on a presented controller, the call is forwarded to its presenter. With nothing to
  // dismiss, only the completion runs, on a later turn.
  if (!presenter->presented_) {
    if (auto presenting = presenter->presenting_.lock()) {
      return presenting->dismiss(animated, std::move(completion));
    }
    finishTransition(false, 0, [completion] {
      if (completion) completion();
    });
    return;
  }
  // Everything presented from here up goes, topmost first.
  std::vector<std::shared_ptr<UIViewController>> leaving;
  for (auto presented = presenter->presented_; presented; presented = presented->presented_) {
    // Inserting at the front gives topmost first. Example: presenter→A→B yields [B, A].
    leaving.insert(leaving.begin(), presented);
  }
  bool uncoversPresenter =
      presenter->presented_->modalPresentationStyle_ == ModalPresentationStyle::fullScreen;
  auto presenterShared = presenter->sharedController();
  for (const auto& controller : leaving) {
    controller->beingDismissed_ = true;
    controller->transitionManaged_ = true;
    controller->beginAppearanceTransition(false, animated);
    // The links are cut at once, so a new present from this presenter passes its check before the
    // old views are gone.
    controller->presented_.reset();
    controller->presenting_.reset();
  }
  presenter->presented_.reset();
  if (uncoversPresenter) presenter->beginAppearanceTransition(true, animated);
  finishTransition(animated, transitionDuration,
                   [leaving, presenterShared, uncoversPresenter, completion] {
                     for (const auto& controller : leaving) {
                       // transitionManaged_ is still true during removeFromSuperview, so the
                       // window-driven forwarding skips these controllers.
                       if (controller->view_) controller->view_->removeFromSuperview();
                       controller->beingDismissed_ = false;
                       controller->transitionManaged_ = false;
                       controller->endAppearanceTransition();
                     }
                     if (uncoversPresenter) presenterShared->endAppearanceTransition();
                     if (completion) completion();
                   });
}

std::shared_ptr<UIPopoverPresentationController> UIViewController::popoverPresentationController() {
  // Made only for the popover style on a pad; otherwise the result stays null.
  if (!popover_ && modalPresentationStyle_ == ModalPresentationStyle::popover &&
      UIDevice::current().userInterfaceIdiom() == UIUserInterfaceIdiom::pad) {
    popover_ = std::make_shared<UIPopoverPresentationController>();
  }
  return popover_;
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
  // Falls back to the parents, so a child reports what its container presented.
  if (presented_) return presented_;
  auto ancestor = parent();
  return ancestor ? ancestor->presentedViewController() : nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
  if (auto presenting = presenting_.lock()) return presenting;
  auto ancestor = parent();
  return ancestor ? ancestor->presentingViewController() : nullptr;
}

UIResponder* UIViewController::nextResponder() const {
  if (view_) {
    if (auto superview = view_->superview()) return superview.get();
  }
  if (auto presenting = presenting_.lock()) return presenting.get();
  return parent().get();
}

void UIViewController::forEachInTree(const std::function<void(UIViewController&)>& visit) {
  // Keeps this controller alive while visit runs; children are visited over a copy, and presented
  // controllers come after the children.
  auto self = sharedController();
  visit(*this);
  for (const auto& child : std::vector(children_)) child->forEachInTree(visit);
  if (auto presented = presented_) presented->forEachInTree(visit);
}

}  // namespace platform::ui
