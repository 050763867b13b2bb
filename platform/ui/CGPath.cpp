/*
 * Stores a path as the list of calls that built it and derives a bounding box from that list.
 * Points widen the box as if they had no size, figures add their rectangles, and closing a subpath
 * contributes nothing.
 */
#include "platform/ui/CGPath.h"

#include <algorithm>

namespace platform::ui {

void CGPath::move(CGPoint to) { elements_.push_back({Element::Kind::moveTo, to, {}}); }
void CGPath::addLine(CGPoint to) { elements_.push_back({Element::Kind::lineTo, to, {}}); }
void CGPath::addRect(CGRect rect) { elements_.push_back({Element::Kind::rect, {}, rect}); }
void CGPath::addRoundedRect(CGRect rect, CGFloat cornerRadius) {
  elements_.push_back({Element::Kind::roundedRect, {}, rect, cornerRadius});
}
void CGPath::addEllipse(CGRect rect) { elements_.push_back({Element::Kind::ellipse, {}, rect}); }
void CGPath::closeSubpath() { elements_.push_back({Element::Kind::closeSubpath, {}, {}}); }

void CGPath::append(const CGPath& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

CGRect CGPath::boundingBox() const {
  bool first = true;
  CGRect box;
  auto include = [&](CGRect part) {
    // Only the first figure is standardized here, so a rectangle with negative width or height
    // starts the box with positive extent.
    box = first ? part.standardized() : box.unionWith(part);
    first = false;
  };
  for (const auto& element : elements_) {
    switch (element.kind) {
      case Element::Kind::moveTo:
      case Element::Kind::lineTo:
        // A point widens the box without a size of its own.
        if (first) {
          box = {element.point, {}};
          first = false;
        } else {
          CGFloat minX = std::min(box.minX(), element.point.x);
          CGFloat minY = std::min(box.minY(), element.point.y);
          box = {minX, minY, std::max(box.maxX(), element.point.x) - minX,
                 std::max(box.maxY(), element.point.y) - minY};
        }
        break;
      case Element::Kind::closeSubpath:
        break;
      default:
        include(element.rect);
    }
  }
  // With no points or figures, the box stays default-constructed.
  return box;
}

}  // namespace platform::ui
