/*
 * Draws a rounded track inset by half the thumb's diameter and a round thumb at one end of it,
 * flips on each touch end, and widens hit testing to at least a 44-point square about the centre.
 * Each draw records the diameter that trackCornerRadius returns.
 */
#include "app/ui/CustomSwitch.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIBezierPath.h"

namespace tallowmere {

using platform::ui::CGRect;

namespace {

// The least touch area a finger needs.
constexpr platform::ui::CGFloat minimumTouchSide = 44;

}  // namespace

CustomSwitch::CustomSwitch(CGRect frame) : UIControl(frame) {
  setBackgroundColor(UIColor::clear());
}

void CustomSwitch::setOn(bool on) {
  isOn_ = on;
  setNeedsDisplay();
}

platform::ui::CGFloat CustomSwitch::trackCornerRadius() {
  // Before the first draw, falls back to 0.65 of the bounds height and caches it: a 30-high switch
  // gives 19.5.
  if (!trackCornerRadius_) trackCornerRadius_ = bounds().height() * 0.65;
  return *trackCornerRadius_;
}

CGRect CustomSwitch::drawThumb(CGRect track, CGFloat d, bool on) {
  // On, the thumb's centre sits 0.6 inside the track's right end; off, on its left end. A track
  // from x 10 to 50 with d 20 gives x 39.4 on and 0 off.
  const CGFloat x = on ? track.maxX() - d / 2 - 0.6 : track.minX() - d / 2;
  return {x, track.midY() - d / 2, d, d};
}

void CustomSwitch::draw(CGRect rect) {
  auto* context = platform::ui::UIGraphicsGetCurrentContext();
  if (!context) return;
  const CGFloat d = rect.height() * 0.65;
  trackCornerRadius_ = d;
  // Insetting by d/2 lets a thumb centred on either end stay within rect: a 40-high rect gives d
  // 26 and a 14-high track.
  const CGRect track(rect.minX() + d / 2, rect.minY() + d / 2, rect.width() - d, rect.height() - d);
  const auto trackPath = platform::ui::UIBezierPath::withRoundedRect(track, track.height() / 2);

  context->setLineWidth(1);
  context->setShadow({0, 0}, 1.25, UIColor::lightGray());
  context->setFillColor(isOn_ ? trackOnColor : trackOffColor);
  context->setStrokeColor(UIColor::lightText());
  trackPath.fill();
  context->addPath(trackPath.cgPath());
  context->strokePath();

  // Saved and restored so the thumb's shadow and fill do not carry into later drawing.
  context->saveGState();
  context->setShadow({isOn_ ? 0.0 : 0.5, 0}, 0.5, isOn_ ? UIColor::red() : UIColor::clear());
  context->setFillColor(isOn_ ? thumbOnColor : thumbOffColor);
  context->fillEllipse(drawThumb(track, d, isOn_));
  context->restoreGState();
}

// Wherever the finger went, the end of a touch that began here flips the switch.
void CustomSwitch::touchesEnded(const platform::ui::UITouches&) {
  isOn_ = !isOn_;
  setNeedsDisplay();
  sendActions(valueChanged);
}

std::shared_ptr<platform::ui::UIView> CustomSwitch::hitTest(platform::ui::CGPoint point) {
  // The union keeps the bounds and adds a centred 44-square: a 30 × 20 switch answers touches
  // across 44 × 44 about its middle.
  const CGRect area = bounds().unionWith({bounds().width() / 2 - minimumTouchSide / 2,
                                          bounds().height() / 2 - minimumTouchSide / 2,
                                          minimumTouchSide, minimumTouchSide});
  const bool touchable = !isHidden() && isUserInteractionEnabled() && alpha() >= 0.01;
  if (touchable && area.contains(point)) return sharedView();
  return UIControl::hitTest(point);
}

}  // namespace tallowmere
