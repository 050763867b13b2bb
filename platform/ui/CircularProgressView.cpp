/*
 * Draws a progress ring. It first strokes a full circle as the track in trackColor. It then
 * strokes an arc in progressColor with round caps, starting at the circle's minimum-y point and
 * built from straight segments. setProgress clamps the value and asks for a redraw only when it
 * changes.
 */
#include "platform/ui/CircularProgressView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/ui/UIBezierPath.h"

namespace platform::ui {

namespace {

// Segments of a full turn: fine enough that the arc reads as a curve at any size we draw.
constexpr int kSegments = 180;

}  // namespace

void CircularProgressView::setProgress(double progress, bool) {
  // NaN becomes 0 and other values are clamped to 0..1, so 1.7 draws a full ring.
  progress = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
  if (progress == progress_) return;
  progress_ = progress;
  setNeedsDisplay();
}

void CircularProgressView::draw(CGRect rect) {
  UIView::draw(rect);
  const auto area = bounds();
  // The radius is inset by half the line width so the stroke stays inside the bounds; for example,
  // 100×80 bounds with lineWidth 4 give radius 38.
  const CGFloat radius = (std::min(area.width(), area.height()) - lineWidth) / 2;
  if (radius <= 0) return;
  const CGPoint centre{area.midX(), area.midY()};
  const auto at = [&](double turn) {
    const double angle = 2 * std::numbers::pi * turn - std::numbers::pi / 2;
    return CGPoint{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  };

  auto track = UIBezierPath::withOvalIn(
      CGRect(centre.x - radius, centre.y - radius, radius * 2, radius * 2));
  track.lineWidth = lineWidth;
  trackColor.setStroke();
  track.stroke();

  // Zero progress draws only the track.
  if (progress_ <= 0) return;
  UIBezierPath arc;
  // Uses one segment per 1/180 of a turn, with at least one segment; for example, progress 0.25
  // gives 45 segments ending at a quarter turn.
  const int steps = std::max(1, static_cast<int>(std::ceil(progress_ * kSegments)));
  arc.move(at(0));
  for (int step = 1; step <= steps; ++step) arc.addLine(at(progress_ * step / steps));
  arc.lineWidth = lineWidth;
  arc.lineCapStyle = CGLineCap::round;
  progressColor.setStroke();
  arc.stroke();
}

std::string CircularProgressView::debugDetails() const {
  // Rounds to a whole percent, so 0.456 reads as 46%.
  return "progress " + std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%";
}

}  // namespace platform::ui
