/*
 * Helpers for walking a view tree while drawing: whether a view shows, the order its subviews
 * paint in, its frame in the window, and where two rectangles overlap.
 */
#include "platform/ui/frontend/ViewWalk.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIView.h"

namespace platform::ui::frontend {

bool isShown(const UIView& view) { return !view.isHidden() && view.alpha() >= 0.01; }

std::vector<std::shared_ptr<UIView>> subviewsInDrawingOrder(const UIView& view) {
  auto subviews = view.subviews();
  // stable_sort keeps subview order among equal zPositions, so later subviews still paint over
  // earlier ones.
  std::stable_sort(subviews.begin(), subviews.end(), [](const auto& a, const auto& b) {
    return a->layer()->zPosition() < b->layer()->zPosition();
  });
  return subviews;
}

CGRect frameInWindow(const UIView& view) { return view.convert(view.bounds(), nullptr); }

CGRect intersection(const CGRect& a, const CGRect& b) {
  // Standardizing first gives rectangles with a negative width or height their real edges;
  // rectangles that only touch along an edge count as not overlapping.
  const CGRect first = a.standardized(), second = b.standardized();
  const CGFloat left = std::max(first.minX(), second.minX());
  const CGFloat top = std::max(first.minY(), second.minY());
  const CGFloat right = std::min(first.maxX(), second.maxX());
  const CGFloat bottom = std::min(first.maxY(), second.maxY());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace platform::ui::frontend
