#pragma once

#include "platform/ui/UIView.h"

namespace platform::ui {

// A ring that fills clockwise from the top as the progress goes from 0 to 1: a thin track in
// `trackColor` under an arc in `progressColor`, both `lineWidth` wide, inside the view's bounds.
class CircularProgressView : public UIView {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "CircularProgressView"; }

  double progress() const { return progress_; }
  // Clamped to 0...1. The headless toolkit shows where an animation ends, so `animated` changes
  // nothing but is taken as callers give it.
  void setProgress(double progress, bool animated = false);

  CGFloat lineWidth = 12;
  UIColor trackColor = UIColor::lightGray();
  UIColor progressColor = UIColor::black();

  void draw(CGRect rect) override;
  std::string debugDetails() const override;

 private:
  double progress_ = 0;
};

}  // namespace platform::ui
