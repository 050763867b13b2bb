#pragma once

#include <optional>

#include "platform/ui/UIControl.h"

namespace tallowmere {

// A self-drawn switch: a thin track and an oversized round thumb at its left end when off, its
// right end when on. Every touch that began on it flips it when it ends and sends valueChanged.
// Its touch area is at least 44 × 44 around its centre.
class CustomSwitch : public platform::ui::UIControl {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;

  explicit CustomSwitch(platform::ui::CGRect frame = {});
  std::string_view className() const override { return "CustomSwitch"; }
  std::string debugDetails() const override { return isOn_ ? "on" : "off"; }

  bool isOn() const { return isOn_; }
  // Redraws; sends no event.
  void setOn(bool on);

  // Taken at the next draw.
  UIColor thumbOnColor{0.0f, 0.9768f, 0.0f, 1.0f};
  UIColor thumbOffColor{1.0f, 0.4933f, 0.4740f, 1.0f};
  UIColor trackOnColor{0.0f, 0.5690f, 0.5746f, 1.0f};
  UIColor trackOffColor{0.8939f, 0.8304f, 0.8310f, 1.0f};

  // The thumb's diameter: 0.65 of the drawn height (of the bounds until the first draw).
  CGFloat trackCornerRadius();

  // Where the thumb goes in `track` for a diameter `d`.
  static platform::ui::CGRect drawThumb(platform::ui::CGRect track, CGFloat d, bool on);

  platform::ui::CGSize intrinsicContentSize() const override { return bounds().size; }
  void draw(platform::ui::CGRect rect) override;
  void touchesEnded(const platform::ui::UITouches& touches) override;
  std::shared_ptr<platform::ui::UIView> hitTest(platform::ui::CGPoint point) override;

 private:
  bool isOn_ = false;
  std::optional<CGFloat> trackCornerRadius_;
};

}  // namespace tallowmere
