#pragma once

#include "platform/ui/Geometry.h"

namespace tallowmere {

// A card or row as wide as a pad's puts its caption/value pairs side by side; a phone's stacks
// them.
inline bool pairsSideBySide(platform::ui::CGFloat width) { return width >= 600; }

}  // namespace tallowmere
