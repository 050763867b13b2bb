/*
 * Wraps a CGPath with its own line width, cap and dash, and draws it into whatever graphics
 * context is current when fill or stroke runs.
 */
#include "platform/ui/UIBezierPath.h"

namespace platform::ui {

UIBezierPath UIBezierPath::withRect(CGRect rect) {
  UIBezierPath path;
  path.path_.addRect(rect);
  return path;
}

UIBezierPath UIBezierPath::withRoundedRect(CGRect rect, CGFloat cornerRadius) {
  UIBezierPath path;
  path.path_.addRoundedRect(rect, cornerRadius);
  return path;
}

UIBezierPath UIBezierPath::withOvalIn(CGRect rect) {
  UIBezierPath path;
  path.path_.addEllipse(rect);
  return path;
}

void UIBezierPath::setLineDash(std::vector<CGFloat> lengths, CGFloat phase) {
  dashLengths_ = std::move(lengths);
  dashPhase_ = phase;
}

void UIBezierPath::fill() const {
  CGContext* context = CGContext::current();
  if (context == nullptr) return;
  // Starting a new path drops anything left in the context, so only this path is filled.
  context->beginPath();
  context->addPath(path_);
  context->fillPath();
}

void UIBezierPath::stroke() const {
  CGContext* context = CGContext::current();
  if (context == nullptr) return;
  // Saving and restoring the state keeps this path's line settings from leaking into later
  // drawing.
  context->saveGState();
  context->setLineWidth(lineWidth);
  context->setLineCap(lineCapStyle);
  context->setLineDash(dashPhase_, dashLengths_);
  context->beginPath();
  context->addPath(path_);
  context->strokePath();
  context->restoreGState();
}

}  // namespace platform::ui
