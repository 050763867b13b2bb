/*
 * Maps the platform's named colours to and from their names, and prints any colour as its name or
 * as its rgba components.
 */
#include "platform/ui/UIColor.h"

#include <array>
#include <ostream>
#include <utility>

namespace platform::ui {
namespace {

using NamedColor = std::pair<std::string_view, UIColor>;

// Built once on the first call. Order matters: description returns the first matching name, so
// darkText, which equals black, prints as black.
const std::array<NamedColor, 18>& namedColors() {
  static const std::array<NamedColor, 18> colors{{
      {"black", UIColor::black()},
      {"darkGray", UIColor::darkGray()},
      {"gray", UIColor::gray()},
      {"lightGray", UIColor::lightGray()},
      {"white", UIColor::white()},
      {"clear", UIColor::clear()},
      {"red", UIColor::red()},
      {"green", UIColor::green()},
      {"blue", UIColor::blue()},
      {"cyan", UIColor::cyan()},
      {"yellow", UIColor::yellow()},
      {"magenta", UIColor::magenta()},
      {"orange", UIColor::orange()},
      {"purple", UIColor::purple()},
      {"brown", UIColor::brown()},
      {"lightText", UIColor::lightText()},
      {"darkText", UIColor::darkText()},
      {"systemBlue", UIColor::systemBlue()},
  }};
  return colors;
}

}  // namespace

std::optional<UIColor> UIColor::named(std::string_view name) {
  for (const auto& [colorName, color] : namedColors()) {
    // Names match exactly, case included.
    if (colorName == name) return color;
  }
  return std::nullopt;
}

std::string UIColor::description() const {
  for (const auto& [colorName, color] : namedColors()) {
    if (color == *this) return std::string(colorName);
  }
  // Colour components are scaled to 0-255 before formatting but alpha is not: a grey of 0.2 gives
  // 51 for each colour component.
  auto scaled = [](CGFloat component) { return formatPoints(component * 255); };
  return "rgba(" + scaled(c_.red) + ", " + scaled(c_.green) + ", " + scaled(c_.blue) + ", " +
         formatPoints(c_.alpha) + ")";
}

std::ostream& operator<<(std::ostream& out, const UIColor& color) {
  return out << color.description();
}

}  // namespace platform::ui
