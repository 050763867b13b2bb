#pragma once

#include <string_view>

#include "platform/ui/UIColor.h"

namespace platform::forms {

// The forms engine's colour from text: "#RRGGBB" (the hash sign optional, case and surrounding
// blanks ignored), opaque. Anything else gives grey, as the engine does.
platform::ui::UIColor hexStringToUIColor(std::string_view hex);

}  // namespace platform::forms
