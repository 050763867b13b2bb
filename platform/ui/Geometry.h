#pragma once

#include <iosfwd>
#include <string>

namespace platform::ui {

// Points, as the screen's coordinate space counts them.
using CGFloat = double;

struct CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;
  bool operator==(const CGPoint&) const = default;
};

struct CGSize {
  CGFloat width = 0;
  CGFloat height = 0;
  bool operator==(const CGSize&) const = default;
};

struct UIEdgeInsets {
  CGFloat top = 0;
  CGFloat left = 0;
  CGFloat bottom = 0;
  CGFloat right = 0;
  bool operator==(const UIEdgeInsets&) const = default;
};

// A rectangle; a negative size counts from the origin backwards, as the platform's does.
struct CGRect {
  CGPoint origin;
  CGSize size;

  CGRect() = default;
  CGRect(CGPoint origin, CGSize size) : origin(origin), size(size) {}
  CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}
  static CGRect zero() { return {}; }

  CGFloat minX() const;
  CGFloat midX() const;
  CGFloat maxX() const;
  CGFloat minY() const;
  CGFloat midY() const;
  CGFloat maxY() const;
  CGFloat width() const;
  CGFloat height() const;
  CGPoint mid() const { return {midX(), midY()}; }
  bool isEmpty() const;

  CGRect standardized() const;
  CGRect offsetBy(CGFloat dx, CGFloat dy) const;
  CGRect insetBy(CGFloat dx, CGFloat dy) const;
  CGRect inset(const UIEdgeInsets& insets) const;
  // Half-open on the far edges: a point on maxX is outside.
  bool contains(CGPoint point) const;
  bool contains(const CGRect& other) const;
  bool intersects(const CGRect& other) const;
  CGRect unionWith(const CGRect& other) const;

  bool operator==(const CGRect&) const = default;
};

// Shortest decimal form for dumps: "12", "0.5", "13.6533".
std::string formatPoints(CGFloat value);

std::ostream& operator<<(std::ostream& out, const CGPoint& point);
std::ostream& operator<<(std::ostream& out, const CGSize& size);
std::ostream& operator<<(std::ostream& out, const CGRect& rect);
std::ostream& operator<<(std::ostream& out, const UIEdgeInsets& insets);

}  // namespace platform::ui
