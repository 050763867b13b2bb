#pragma once

#include "platform/ui/UIView.h"

namespace platform::ui {

// A view whose content is larger than itself: the bounds' origin is the content offset, so
// subviews placed in content coordinates move as it scrolls.
class UIScrollView : public UIView {
 public:
  explicit UIScrollView(CGRect frame = {});

  std::string_view className() const override { return "UIScrollView"; }

  CGSize contentSize() const { return contentSize_; }
  void setContentSize(CGSize size);
  CGPoint contentOffset() const { return bounds().origin; }
  // Moves at once (the end state of an animated scroll), kept within the content.
  void setContentOffset(CGPoint offset, bool animated = false);
  // Room added around the content: a bottom inset lets the content scroll up from under a view
  // laid over the scroll view's lower part (a picker in the keyboard's place).
  UIEdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(UIEdgeInsets inset);
  // The furthest the content can scroll down.
  CGFloat maximumOffsetY() const;
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

 protected:
  // After the offset changed.
  virtual void contentOffsetDidChange(CGPoint oldOffset) { (void)oldOffset; }

 private:
  CGSize contentSize_;
  UIEdgeInsets contentInset_;
  bool scrollEnabled_ = true;
};

// The nearest scroll view around `view` that scrolls, or none.
std::shared_ptr<UIScrollView> enclosingScrollView(const UIView& view);

}  // namespace platform::ui
