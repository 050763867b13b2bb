/*
 * Keeps the content offset, stored as the bounds' origin, inside the content. Changing the content
 * size or inset pulls an offset past the new maximum back to it, and each offset that is set is
 * clamped before it moves the bounds.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>

namespace platform::ui {

UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { setClipsToBounds(true); }

void UIScrollView::setContentSize(CGSize size) {
  contentSize_ = size;
  // Example: a view 500 high whose content height drops from 1000 to 600 has its maximum fall from
  // 500 to 100, so an offset of 300 becomes 100.
  if (contentOffset().y > maximumOffsetY()) setContentOffset({contentOffset().x, maximumOffsetY()});
}

void UIScrollView::setContentInset(UIEdgeInsets inset) {
  contentInset_ = inset;
  if (contentOffset().y > maximumOffsetY()) setContentOffset({contentOffset().x, maximumOffsetY()});
}

CGFloat UIScrollView::maximumOffsetY() const {
  // Floored at 0, so content shorter than the view cannot scroll at all.
  return std::max<CGFloat>(0, contentSize_.height + contentInset_.bottom - bounds().size.height);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
  (void)animated;
  offset.y = std::clamp<CGFloat>(offset.y, 0, maximumOffsetY());
  offset.x = std::max<CGFloat>(0, offset.x);
  CGPoint old = contentOffset();
  // An unchanged offset returns early, so no layout pass and no contentOffsetDidChange call
  // happen.
  if (offset == old) return;
  CGRect bounds = this->bounds();
  bounds.origin = offset;
  setBounds(bounds);
  setNeedsLayout();
  contentOffsetDidChange(old);
}

std::shared_ptr<UIScrollView> enclosingScrollView(const UIView& view) {
  // Scroll views with scrolling turned off are passed over and the walk keeps climbing.
  for (auto parent = view.superview(); parent; parent = parent->superview()) {
    if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(parent);
        scroll && scroll->isScrollEnabled()) {
      return scroll;
    }
  }
  return nullptr;
}

}  // namespace platform::ui
