#pragma once

#include <memory>

#include "app/ui/Palette.h"
#include "platform/ui/UITextField.h"

namespace platform::ui {
class UIImage;
}

namespace tallowmere {

// A text field with a small image (or a spacer) at its side, padding, a border from its layout
// and a thin bottom line. Start values are kept without being applied; a property that says
// so runs updateView when set.
class ImageTextField : public platform::ui::UITextField {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;

  using UITextField::UITextField;
  std::string_view className() const override { return "ImageTextField"; }

  // Set: updateView.
  const std::shared_ptr<platform::ui::UIImage>& fieldImage() const { return fieldImage_; }
  void setFieldImage(std::shared_ptr<platform::ui::UIImage> image);
  // Set: updateView; also moves the side views in by this much.
  CGFloat padding() const { return padding_; }
  void setPadding(CGFloat padding);
  // Stored only: true puts the image (or spacer) on the left, false on the right.
  bool textLeftViewMode() const { return textLeftViewMode_; }
  void setTextLeftViewMode(bool onLeft) { textLeftViewMode_ = onLeft; }
  // Set: updateView.
  CGFloat leftPadding() const { return leftPadding_; }
  void setLeftPadding(CGFloat padding);
  // Stored only.
  CGFloat imagePadding() const { return imagePadding_; }
  void setImagePadding(CGFloat padding) { imagePadding_ = padding; }
  // Set: updateView.
  const UIColor& imageTintColor() const { return imageTintColor_; }
  void setImageTintColor(UIColor color);
  // Clear gives the rounded-rectangle border, any other colour the bezel.
  const UIColor& bottomColor() const { return bottomColor_; }
  void setBottomColor(UIColor color);
  // Straight onto the layer.
  const UIColor& borderColor() const { return borderColor_; }
  void setBorderColor(UIColor color);
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width);
  // Onto the layer unless 0 (updateView applies any value).
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius);

  // Side views, placeholder colour and corners from the properties.
  void updateView();

  platform::ui::CGRect leftViewRect(platform::ui::CGRect bounds) const override;
  platform::ui::CGRect rightViewRect(platform::ui::CGRect bounds) const override;
  void draw(platform::ui::CGRect rect) override;

 private:
  void updateWithImage();
  void updateWithoutImage();

  std::shared_ptr<platform::ui::UIImage> fieldImage_;
  CGFloat padding_ = 0;
  bool textLeftViewMode_ = true;
  CGFloat leftPadding_ = 10;
  CGFloat imagePadding_ = 0;
  UIColor imageTintColor_ = UIColor::gray();
  UIColor bottomColor_ = UIColor::clear();
  UIColor borderColor_ = palette::borderRed;
  CGFloat borderWidth_ = 1;
  CGFloat cornerRadius_ = 0;
};

}  // namespace tallowmere
