#pragma once

#include <optional>

#include "platform/ui/CALayer.h"
#include "platform/ui/CGPath.h"

namespace platform::ui {

// A layer that fills a path. As a mask, what lies inside the path (by its fill rule) shows.
class CAShapeLayer : public CALayer {
 public:
  enum class FillRule { nonZero, evenOdd };

  std::string_view className() const override { return "CAShapeLayer"; }

  const CGPath& path() const { return path_; }
  void setPath(CGPath path) { path_ = std::move(path); }
  FillRule fillRule() const { return fillRule_; }
  void setFillRule(FillRule rule) { fillRule_ = rule; }
  const std::optional<UIColor>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<UIColor> color) { fillColor_ = color; }

 private:
  CGPath path_;
  FillRule fillRule_ = FillRule::nonZero;
  std::optional<UIColor> fillColor_ = UIColor::black();
};

}  // namespace platform::ui
