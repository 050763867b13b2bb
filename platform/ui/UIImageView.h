/*
 * Declares the image view; building it from an image sizes its frame to that image at the origin.
 */
#pragma once

#include <memory>

#include "platform/ui/UIView.h"

namespace platform::ui {

class UIImage;

// Shows an image. Touches pass through by default.
class UIImageView : public UIView {
 public:
  explicit UIImageView(CGRect frame = {});
  explicit UIImageView(std::shared_ptr<UIImage> image);

  std::string_view className() const override { return "UIImageView"; }

  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setImage(std::shared_ptr<UIImage> image);

  // The image's size.
  CGSize intrinsicContentSize() const override;
  // The image's size whatever size is offered; without an image, the offered size.
  CGSize sizeThatFits(CGSize size) const override;
  std::string debugDetails() const override;

 private:
  std::shared_ptr<UIImage> image_;
};

}  // namespace platform::ui
