#pragma once

#include <string_view>

#include "platform/ui/UIColor.h"

namespace platform::forms {

// The colour of "#RRGGBB" (the hash sign optional, blanks around it and letter case ignored),
// opaque. Any other text gives grey.
ui::UIColor hexStringToUIColor(std::string_view hex);

}  // namespace platform::forms
