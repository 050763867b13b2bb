#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// A colour as red, green, blue and alpha components from 0 to 1. Equal when all four components
// are equal, so clear equals clear and differs from black; "no colour" is an absent optional.
class UIColor {
 public:
  struct Components {
    CGFloat red = 0;
    CGFloat green = 0;
    CGFloat blue = 0;
    CGFloat alpha = 0;
    bool operator==(const Components&) const = default;
  };

  constexpr UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1)
      : c_{red, green, blue, alpha} {}
  // A grey: the same value in all three colour components.
  static constexpr UIColor withWhite(CGFloat white, CGFloat alpha = 1) {
    return {white, white, white, alpha};
  }

  // The platform's named colours.
  static constexpr UIColor black() { return withWhite(0); }
  static constexpr UIColor darkGray() { return withWhite(1.0 / 3); }
  static constexpr UIColor gray() { return withWhite(0.5); }
  static constexpr UIColor lightGray() { return withWhite(2.0 / 3); }
  static constexpr UIColor white() { return withWhite(1); }
  static constexpr UIColor clear() { return withWhite(0, 0); }
  static constexpr UIColor red() { return {1, 0, 0}; }
  static constexpr UIColor green() { return {0, 1, 0}; }
  static constexpr UIColor blue() { return {0, 0, 1}; }
  static constexpr UIColor cyan() { return {0, 1, 1}; }
  static constexpr UIColor yellow() { return {1, 1, 0}; }
  static constexpr UIColor magenta() { return {1, 0, 1}; }
  static constexpr UIColor orange() { return {1, 0.5, 0}; }
  static constexpr UIColor purple() { return {0.5, 0, 0.5}; }
  static constexpr UIColor brown() { return {0.6, 0.4, 0.2}; }
  static constexpr UIColor lightText() { return withWhite(1, 0.6); }
  static constexpr UIColor darkText() { return black(); }
  // The default tint of controls.
  static constexpr UIColor systemBlue() { return {0, 122.0 / 255, 1}; }

  // A named colour by its name above ("black", "lightGray", "systemBlue", ...).
  static std::optional<UIColor> named(std::string_view name);

  const Components& components() const { return c_; }
  CGFloat alpha() const { return c_.alpha; }
  UIColor withAlphaComponent(CGFloat alpha) const { return {c_.red, c_.green, c_.blue, alpha}; }

  // Make this the fill and/or stroke colour of the current graphics context (see CGContext).
  void set() const;
  void setFill() const;
  void setStroke() const;

  // The name of a named colour, else "rgba(r, g, b, a)" with components on the 0-255 scale.
  std::string description() const;

  bool operator==(const UIColor&) const = default;

 private:
  Components c_;
};

std::ostream& operator<<(std::ostream& out, const UIColor& color);

}  // namespace platform::ui
