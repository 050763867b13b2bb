#pragma once

#include <optional>

#include "platform/ui/UIView.h"

namespace platform::ui {

// A spinner. Stopped, it hides itself while hidesWhenStopped is on.
class UIActivityIndicatorView : public UIView {
 public:
  // With the platform's raw values.
  enum class Style { whiteLarge = 0, white = 1, gray = 2, medium = 100, large = 101 };

  explicit UIActivityIndicatorView(Style style = Style::medium);
  explicit UIActivityIndicatorView(CGRect frame);

  std::string_view className() const override { return "UIActivityIndicatorView"; }

  Style style() const { return style_; }
  void setStyle(Style style) { style_ = style; }
  const std::optional<UIColor>& color() const { return color_; }
  void setColor(std::optional<UIColor> color) { color_ = color; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  // 37 points for the large styles, 20 for the others.
  CGSize intrinsicContentSize() const override;
  std::string debugDetails() const override;

 private:
  Style style_;
  std::optional<UIColor> color_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

}  // namespace platform::ui
