#pragma once

#include <string>

#include "app/ui/Palette.h"

namespace tallowmere {

// The green of the "Available offline" mark.
inline constexpr platform::ui::UIColor offlineGreen = palette::detail::rgb(106, 153, 78);
// The dark red of the looked-up unit on a contract line and of units not kept offline.
inline constexpr platform::ui::UIColor lookedUpRed = palette::detail::rgb(167, 30, 35);

// A record's text as shown: "N/A" when it is empty.
inline std::string orNotAvailable(const std::string& text) { return text.empty() ? "N/A" : text; }

}  // namespace tallowmere
