/*
 * Handles the spinner's visibility. It starts hidden and shows on startAnimating. On stopAnimating
 * it hides again only while hidesWhenStopped is set.
 */
#include "platform/ui/UIActivityIndicatorView.h"

namespace platform::ui {

UIActivityIndicatorView::UIActivityIndicatorView(Style style) : style_(style) {
  CGSize size = intrinsicContentSize();
  // Sizes the frame to the style's intrinsic size at the origin, for example 37 × 37 for large.
  // The frame constructor keeps the frame it is given.
  setFrame({{}, size});
  setHidden(true);
}

UIActivityIndicatorView::UIActivityIndicatorView(CGRect frame)
    : UIView(frame), style_(Style::medium) {
  setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // While animating, the spinner stays shown and the setting only applies at the next stop.
  if (!animating_) setHidden(hides);
}

void UIActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
  bool large = style_ == Style::whiteLarge || style_ == Style::large;
  return large ? CGSize{37, 37} : CGSize{20, 20};
}

std::string UIActivityIndicatorView::debugDetails() const {
  return animating_ ? "animating" : "stopped";
}

}  // namespace platform::ui
