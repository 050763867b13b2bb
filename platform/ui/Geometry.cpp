/*
 * Rectangle arithmetic and text dumps for the UI geometry types. The edge accessors accept
 * negative sizes, and offsetBy, insetBy and unionWith work from the standardized form.
 * formatPoints gives each printed number its shortest decimal form.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace platform::ui {

// min and max cover a negative size. For example, (10, 0, -4, 5) spans x from 6 to 10, and midX is
// still 10 + -4 / 2 = 8.
CGFloat CGRect::minX() const { return std::min(origin.x, origin.x + size.width); }
CGFloat CGRect::maxX() const { return std::max(origin.x, origin.x + size.width); }
CGFloat CGRect::midX() const { return origin.x + size.width / 2; }
CGFloat CGRect::minY() const { return std::min(origin.y, origin.y + size.height); }
CGFloat CGRect::maxY() const { return std::max(origin.y, origin.y + size.height); }
CGFloat CGRect::midY() const { return origin.y + size.height / 2; }
CGFloat CGRect::width() const { return std::abs(size.width); }
CGFloat CGRect::height() const { return std::abs(size.height); }
// Only a zero side makes a rectangle empty; a negative side counts as its absolute length.
bool CGRect::isEmpty() const { return size.width == 0 || size.height == 0; }

CGRect CGRect::standardized() const { return {minX(), minY(), width(), height()}; }

CGRect CGRect::offsetBy(CGFloat dx, CGFloat dy) const {
  CGRect moved = standardized();
  moved.origin.x += dx;
  moved.origin.y += dy;
  return moved;
}

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
  CGRect r = standardized();
  return {r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

// Unlike insetBy, this works on the raw origin and size without standardizing.
CGRect CGRect::inset(const UIEdgeInsets& insets) const {
  return {origin.x + insets.left, origin.y + insets.top, size.width - insets.left - insets.right,
          size.height - insets.top - insets.bottom};
}

bool CGRect::contains(CGPoint point) const {
  // An empty rectangle contains no point, not even its own origin.
  return !isEmpty() && point.x >= minX() && point.x < maxX() && point.y >= minY() &&
         point.y < maxY();
}

bool CGRect::contains(const CGRect& other) const {
  // There is no emptiness check here, so a zero-size rectangle within the edges counts as
  // contained.
  return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
         other.maxY() <= maxY();
}

bool CGRect::intersects(const CGRect& other) const {
  // The comparisons are strict, so rectangles that only share an edge do not intersect.
  return !isEmpty() && !other.isEmpty() && other.minX() < maxX() && other.maxX() > minX() &&
         other.minY() < maxY() && other.maxY() > minY();
}

CGRect CGRect::unionWith(const CGRect& other) const {
  // An empty side is ignored rather than stretching the union out to its origin.
  if (isEmpty()) return other.standardized();
  if (other.isEmpty()) return standardized();
  CGFloat x = std::min(minX(), other.minX());
  CGFloat y = std::min(minY(), other.minY());
  return {x, y, std::max(maxX(), other.maxX()) - x, std::max(maxY(), other.maxY()) - y};
}

std::string formatPoints(CGFloat value) {
  if (value == 0) return "0";  // also folds -0
  char text[32];
  // The value is rounded to four decimals, then trailing zeros and a bare point are trimmed: 12
  // gives 12.0000 and then 12, and 13.65333 gives 13.6533.
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  // A tiny negative such as -0.00001 rounds to -0.0000 and trims to -0, which is folded here to 0.
  return result == "-0" ? "0" : result;
}

std::ostream& operator<<(std::ostream& out, const CGPoint& point) {
  return out << '(' << formatPoints(point.x) << ", " << formatPoints(point.y) << ')';
}

std::ostream& operator<<(std::ostream& out, const CGSize& size) {
  return out << '(' << formatPoints(size.width) << " x " << formatPoints(size.height) << ')';
}

std::ostream& operator<<(std::ostream& out, const CGRect& rect) {
  return out << '(' << formatPoints(rect.origin.x) << ", " << formatPoints(rect.origin.y) << ", "
             << formatPoints(rect.size.width) << ", " << formatPoints(rect.size.height) << ')';
}

std::ostream& operator<<(std::ostream& out, const UIEdgeInsets& insets) {
  return out << "{top " << formatPoints(insets.top) << ", left " << formatPoints(insets.left)
             << ", bottom " << formatPoints(insets.bottom) << ", right "
             << formatPoints(insets.right) << '}';
}

}  // namespace platform::ui
