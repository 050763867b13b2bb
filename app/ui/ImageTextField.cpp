/*
 * Implements the side-image text field. The image, padding, left padding and tint setters store
 * their value and rebuild through updateView, which picks updateWithImage or updateWithoutImage,
 * tints the placeholder and reapplies the corner radius. The border and bottom-line setters go
 * straight to the layer or to drawing, and leftViewRect and rightViewRect shift the side views
 * inward by padding.
 */
#include "app/ui/ImageTextField.h"

#include "app/ui/TextFieldBottomLine.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIImageView.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;
using platform::ui::UIView;

// Side of the square image view, in points.
constexpr platform::ui::CGFloat kImageSide = 20;

std::shared_ptr<UIView> clearView(CGRect frame) {
  auto view = std::make_shared<UIView>(frame);
  view->setBackgroundColor(platform::ui::UIColor::clear());
  return view;
}

}  // namespace

void ImageTextField::setFieldImage(std::shared_ptr<platform::ui::UIImage> image) {
  fieldImage_ = std::move(image);
  updateView();
}

void ImageTextField::setPadding(CGFloat padding) {
  padding_ = padding;
  updateView();
}

void ImageTextField::setLeftPadding(CGFloat padding) {
  leftPadding_ = padding;
  updateView();
}

void ImageTextField::setImageTintColor(UIColor color) {
  imageTintColor_ = color;
  updateView();
}

void ImageTextField::setBottomColor(UIColor color) {
  bottomColor_ = color;
  applyBottomColorBorder(*this, color);
  setNeedsDisplay();
}

void ImageTextField::setBorderColor(UIColor color) {
  borderColor_ = color;
  layer()->setBorderColor(color);
}

void ImageTextField::setBorderWidth(CGFloat width) {
  borderWidth_ = width;
  layer()->setBorderWidth(width);
}

void ImageTextField::setCornerRadius(CGFloat radius) {
  cornerRadius_ = radius;
  // A radius of 0 leaves the layer's radius as it is, but the next updateView applies it anyway.
  if (radius == 0) return;
  layer()->setCornerRadius(radius);
  setNeedsDisplay();
}

void ImageTextField::updateView() {
  if (fieldImage_) {
    updateWithImage();
  } else {
    updateWithoutImage();
  }
  platform::ui::TextAttributes tinted;
  tinted.foregroundColor = imageTintColor_;
  // The placeholder takes the image tint so the image and the hint text match; a missing
  // placeholder becomes empty attributed text.
  setAttributedPlaceholder(platform::ui::NSAttributedString(placeholder().value_or(""), tinted));
  layer()->setCornerRadius(cornerRadius_);
}

void ImageTextField::updateWithImage() {
  setLeftViewMode(ViewMode::always);
  // With the image on the right, the right view is shown as well, and the left view then holds a
  // spacer leftPadding wide.
  if (!textLeftViewMode_) setRightViewMode(ViewMode::always);

  auto imageView =
      std::make_shared<platform::ui::UIImageView>(CGRect(0, 0, kImageSide, kImageSide));
  imageView->setImage(fieldImage_);
  imageView->setTintColor(imageTintColor_);
  imageView->setContentMode(UIView::ContentMode::scaleAspectFit);
  const auto imageSize = imageView->frame().size;
  auto holder =
      std::make_shared<UIView>(CGRect(0, 0, imageSize.width + imagePadding_, imageSize.height));
  auto spacer = std::make_shared<UIView>(CGRect(0, 0, leftPadding_, imageSize.height));

  // An imagePadding above 0 wraps the image in a wider clear holder, leaving a gap after it; for
  // example, the 20-point image with imagePadding 6 gets a 26-point holder.
  std::shared_ptr<UIView> imageSide = imageView;
  if (imagePadding_ > 0) {
    holder->addSubview(imageView);
    holder->setBackgroundColor(UIColor::clear());
    imageSide = holder;
    if (!textLeftViewMode_) spacer->setBackgroundColor(UIColor::clear());
  }
  if (textLeftViewMode_) {
    setLeftView(imageSide);
  } else {
    setLeftView(spacer);
    setRightView(imageSide);
  }
}

void ImageTextField::updateWithoutImage() {
  if (padding_ > 0) {
    // Without an image, a clear spacer padding_ wide goes on the side that textLeftViewMode picks.
    auto spacer = clearView(CGRect(0, 0, padding_, frame().height()));
    if (textLeftViewMode_) {
      setLeftViewMode(ViewMode::always);
      setLeftView(spacer);
    } else {
      setRightViewMode(ViewMode::always);
      setRightView(spacer);
    }
    return;
  }
  // With padding 0 or below, both side views are removed and hidden.
  setLeftViewMode(ViewMode::never);
  setRightViewMode(ViewMode::never);
  setLeftView(nullptr);
  setRightView(nullptr);
}

CGRect ImageTextField::leftViewRect(CGRect bounds) const {
  // The left view moves right by padding_, and rightViewRect moves the right view left by the same
  // amount.
  return UITextField::leftViewRect(bounds).offsetBy(padding_, 0);
}

CGRect ImageTextField::rightViewRect(CGRect bounds) const {
  return UITextField::rightViewRect(bounds).offsetBy(-padding_, 0);
}

void ImageTextField::draw(CGRect) { drawBottomColorLine(*this, bottomColor_); }

}  // namespace tallowmere
