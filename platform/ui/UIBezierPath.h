#pragma once

#include <vector>

#include "platform/ui/CGContext.h"

namespace platform::ui {

// A path with its own line settings, drawn into the current graphics context.
class UIBezierPath {
 public:
  UIBezierPath() = default;
  static UIBezierPath withRect(CGRect rect);
  static UIBezierPath withRoundedRect(CGRect rect, CGFloat cornerRadius);
  static UIBezierPath withOvalIn(CGRect rect);

  void move(CGPoint to) { path_.move(to); }
  void addLine(CGPoint to) { path_.addLine(to); }
  void close() { path_.closeSubpath(); }

  const CGPath& cgPath() const { return path_; }
  CGRect bounds() const { return path_.boundingBox(); }

  CGFloat lineWidth = 1;
  CGLineCap lineCapStyle = CGLineCap::butt;
  void setLineDash(std::vector<CGFloat> lengths, CGFloat phase);

  // Fill with the context's fill colour; stroke with its stroke colour and this path's line
  // settings. Outside drawing both do nothing.
  void fill() const;
  void stroke() const;

 private:
  CGPath path_;
  std::vector<CGFloat> dashLengths_;
  CGFloat dashPhase_ = 0;
};

}  // namespace platform::ui
