/*
 * Shows one child page at a time above a page indicator. Every page change goes through showPage:
 * it starts containment and inserts the view at once, and leaves removal, appearance ends and
 * didMove to a callback run by finishTransition. setViewControllers refreshes the indicator's
 * count and index from the data source before showing the first controller. swipe asks the data
 * source for the neighbour and moves the indicator one step. The indicator starts hidden and shows
 * only while the data source reports a positive count; pageFrame leaves room for it only when it
 * is visible.
 */
#include "platform/ui/UIPageViewController.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui {

UIPageViewController::UIPageViewController(TransitionStyle style, NavigationOrientation orientation)
    : style_(style), orientation_(orientation), pageControl_(std::make_shared<UIPageControl>()) {
  // Hidden until setViewControllers gets a positive count from the data source.
  pageControl_->setHidden(true);
}

void UIPageViewController::loadView() {
  setView(std::make_shared<UIView>(UIScreen::main().bounds()));
  view()->addSubview(pageControl_);
  if (shown_) {
    shown_->view()->setFrame(pageFrame());
    // Inserted below the indicator, so the indicator is drawn over the page.
    view()->insertSubview(shown_->view(), *pageControl_);
  }
}

CGRect UIPageViewController::pageFrame() const {
  CGRect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::main().bounds();
  // Example: an 844-point-tall view with the indicator visible gives a page 807 tall.
  if (!pageControl_->isHidden()) bounds.size.height -= pageControlHeight;
  return bounds;
}

void UIPageViewController::viewDidLayoutSubviews() {
  CGRect bounds = view()->bounds();
  // The indicator spans the full width along the bottom edge.
  pageControl_->setFrame(
      {bounds.minX(), bounds.maxY() - pageControlHeight, bounds.width(), pageControlHeight});
  if (shown_ && shown_->isViewLoaded()) shown_->view()->setFrame(pageFrame());
}

void UIPageViewController::setViewControllers(
    std::vector<std::shared_ptr<UIViewController>> controllers, NavigationDirection direction,
    bool animated, std::function<void(bool finished)> completion) {
  (void)direction;
  // An empty list changes nothing, and the completion is not called.
  if (controllers.empty()) return;
  pages_ = std::move(controllers);
  auto dataSource = this->dataSource();
  // Without a data source the count is 0, which hides the indicator.
  int count = dataSource ? dataSource->presentationCount(*this) : 0;
  pageControl_->setNumberOfPages(count);
  pageControl_->setHidden(count <= 0);
  // setCurrentPage clamps the data source's index to the pages.
  if (count > 0) pageControl_->setCurrentPage(dataSource->presentationIndex(*this));
  showPage(pages_.front(), animated, std::move(completion));
}

bool UIPageViewController::swipe(NavigationDirection direction) {
  // Swipes count only while a page is shown and this view is loaded and in a window.
  if (!shown_ || !isViewLoaded() || view()->window() == nullptr) return false;
  auto dataSource = this->dataSource();
  if (!dataSource) return false;
  bool forward = direction == NavigationDirection::forward;
  auto next = forward ? dataSource->viewControllerAfter(*this, *shown_)
                      : dataSource->viewControllerBefore(*this, *shown_);
  if (!next) return false;
  // viewControllers() then holds just the new page.
  pages_ = {next};
  // Clamped by setCurrentPage, so swiping past the count leaves the last dot marked.
  pageControl_->setCurrentPage(pageControl_->currentPage() + (forward ? 1 : -1));
  showPage(next, true, {});
  return true;
}

void UIPageViewController::showPage(const std::shared_ptr<UIViewController>& page, bool animated,
                                    std::function<void(bool)> completion) {
  auto old = shown_;
  // Showing the same page changes nothing, but a completion still runs after the transition.
  if (page == old) {
    if (completion)
      finishTransition(animated, transitionDuration, [completion] { completion(true); });
    return;
  }
  shown_ = page;
  // The new page is added as a child before the old one is told it will leave.
  addChild(page);
  if (old) old->willMove(nullptr);
  bool loaded = isViewLoaded();
  bool visible = appearance() == Appearance::appeared || appearance() == Appearance::appearing;
  if (loaded) {
    page->setTransitionManaged(true);
    if (old) old->setTransitionManaged(true);
    page->view()->setFrame(pageFrame());
    view()->insertSubview(page->view(), *pageControl_);
    if (visible && old) old->beginAppearanceTransition(false, animated);
    if (visible) page->beginAppearanceTransition(true, animated);
  }
  std::weak_ptr<UIViewController> weakSelf = sharedController();
  // This always goes through finishTransition, even when not visible, so the old page leaves only
  // after the transition ends.
  finishTransition(
      animated, transitionDuration,
      [weakSelf, old, page, loaded, visible, completion = std::move(completion)] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (old) {
          // The old view is removed only if it is still under this view.
          if (old->isViewLoaded() && old->view()->superview() == self->viewIfLoaded()) {
            old->view()->removeFromSuperview();
          }
          old->removeFromParent();
        }
        for (const auto& controller : {old, page}) {
          if (!controller || !loaded) continue;
          controller->setTransitionManaged(false);
          if (visible) controller->endAppearanceTransition();
        }
        // didMove only if the page is still this controller's child when the transition ends.
        if (page->parent() == self) page->didMove(self.get());
        if (completion) completion(true);
      });
}

}  // namespace platform::ui
