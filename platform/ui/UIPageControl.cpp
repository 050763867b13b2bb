/*
 * Draws page dots and keeps the current page within the page count. On entering a window it copies
 * any colours still unset from the appearance registered for the nearest enclosing screen's class
 * name. The registry is a process-wide map keyed by that name.
 */
#include "platform/ui/UIPageControl.h"

#include <algorithm>
#include <map>

#include "platform/ui/UIViewController.h"

namespace platform::ui {
namespace {

std::map<std::string, UIPageControl::Appearance, std::less<>>& appearances() {
  static std::map<std::string, UIPageControl::Appearance, std::less<>> registered;
  return registered;
}

}  // namespace

UIPageControl::Appearance& UIPageControl::appearanceWhenContainedIn(
    const std::string& containerClassName) {
  // operator[] creates an empty appearance for a new name, so callers can fill it in place.
  return appearances()[containerClassName];
}

void UIPageControl::resetAppearanceForTesting() { appearances().clear(); }

void UIPageControl::setNumberOfPages(int pages) {
  // Negative counts become 0, and the current page is clamped again to the new count.
  numberOfPages_ = std::max(0, pages);
  setCurrentPage(currentPage_);
}

void UIPageControl::setCurrentPage(int page) {
  // Example: with 3 pages, 5 becomes 2 and -1 becomes 0; with no pages the page is 0.
  currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
  setNeedsDisplay();
}

void UIPageControl::didMoveToWindow() {
  if (window() == nullptr) return;
  // Walks up the superviews; the first view owned by a controller whose class has an appearance
  // decides, and the search stops there.
  for (const UIView* view = this; view != nullptr; view = view->superview().get()) {
    auto* controller = view->viewController();
    if (controller == nullptr) continue;
    auto found = appearances().find(controller->className());
    if (found == appearances().end()) continue;
    const Appearance& look = found->second;
    // Only unset colours are filled; colours set before entering a window are kept.
    if (!tint_) tint_ = look.pageIndicatorTintColor;
    if (!currentTint_) currentTint_ = look.currentPageIndicatorTintColor;
    if (!backgroundColor() && look.backgroundColor) setBackgroundColor(look.backgroundColor);
    return;
  }
}

std::string UIPageControl::debugDetails() const {
  // Reports the page counted from 1, so page 0 of 3 prints "page 1 of 3".
  return "page " + std::to_string(currentPage_ + 1) + " of " + std::to_string(numberOfPages_);
}

}  // namespace platform::ui
