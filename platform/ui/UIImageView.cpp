/*
 * Keeps layout in step with the shown image: each image change marks the view for redraw, tells
 * the layout engine its content changed and asks the superview to lay out again, and both sizing
 * methods answer with the image's point size.
 */
#include "platform/ui/UIImageView.h"

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/UIImage.h"

namespace platform::ui {

UIImageView::UIImageView(CGRect frame) : UIView(frame) { setUserInteractionEnabled(false); }

UIImageView::UIImageView(std::shared_ptr<UIImage> image) : UIImageView(CGRect{}) {
  CGSize size = image ? image->size() : CGSize{};
  setImage(std::move(image));
  setFrame({{}, size});
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
  image_ = std::move(image);
  setNeedsDisplay();
  LayoutEngine::contentChanged(*this);
  if (auto parent = superview()) parent->setNeedsLayout();
}

CGSize UIImageView::intrinsicContentSize() const {
  return image_ ? image_->size() : CGSize{noIntrinsicMetric, noIntrinsicMetric};
}

CGSize UIImageView::sizeThatFits(CGSize size) const { return image_ ? image_->size() : size; }

std::string UIImageView::debugDetails() const {
  if (!image_) return {};
  // A trailing "?" marks a placeholder image.
  return "<" + image_->name() + (image_->isPlaceholder() ? "?" : "") + ">";
}

}  // namespace platform::ui
