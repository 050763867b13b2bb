#pragma once

#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// A path as the figures it was built from, so drawings can be compared and rendered.
class CGPath {
 public:
  struct Element {
    enum class Kind { moveTo, lineTo, rect, roundedRect, ellipse, closeSubpath };
    Kind kind;
    CGPoint point;  // moveTo, lineTo
    CGRect rect;    // rect, roundedRect, ellipse
    CGFloat cornerRadius = 0;
    bool operator==(const Element&) const = default;
  };

  void move(CGPoint to);
  void addLine(CGPoint to);
  void addRect(CGRect rect);
  void addRoundedRect(CGRect rect, CGFloat cornerRadius);
  void addEllipse(CGRect rect);
  void closeSubpath();
  void append(const CGPath& other);

  const std::vector<Element>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  // Smallest rectangle around every point and figure.
  CGRect boundingBox() const;

  bool operator==(const CGPath&) const = default;

 private:
  std::vector<Element> elements_;
};

}  // namespace platform::ui
