#pragma once

#include "platform/ui/UIColor.h"

// The app's colours, from components on the 0-255 scale.
namespace tallowmere::palette {

namespace detail {
constexpr platform::ui::UIColor rgb(double red, double green, double blue, double alpha = 1) {
  return {red / 255, green / 255, blue / 255, alpha};
}
}  // namespace detail

// Disabled text of search-criteria, menu and help cells.
inline constexpr platform::ui::UIColor disabledGrey = detail::rgb(128, 142, 155);
// Titles of the add-equipment label rows.
inline constexpr platform::ui::UIColor titleBlack = detail::rgb(0, 0, 0);
// Default border of the image text field.
inline constexpr platform::ui::UIColor borderRed = detail::rgb(207, 11, 42);
// Selections and the information pop-up's button.
inline constexpr platform::ui::UIColor themeBlue = detail::rgb(86, 145, 186);
// The underline of a text box while it is edited.
inline constexpr platform::ui::UIColor focusTeal = detail::rgb(0, 150, 136);
inline constexpr platform::ui::UIColor primaryTextBlack = detail::rgb(0, 0, 0, 0.87);
inline constexpr platform::ui::UIColor valueTextBlack = detail::rgb(0, 0, 0, 0.77);
inline constexpr platform::ui::UIColor placeholderBlack = detail::rgb(0, 0, 0, 0.49);
// Background of read-only add-equipment rows.
inline constexpr platform::ui::UIColor readOnlyGrey = detail::rgb(245, 245, 245);
// The offline mark of a unit or customer kept offline, and of one that is not.
inline constexpr platform::ui::UIColor availableOfflineGreen = detail::rgb(106, 153, 78);
inline constexpr platform::ui::UIColor notAvailableOfflineRed = detail::rgb(167, 30, 35);

}  // namespace tallowmere::palette
