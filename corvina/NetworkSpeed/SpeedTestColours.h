#pragma once

#include "platform/ui/UIColor.h"

namespace corvina {

// Failed figures and the test-again border.
inline constexpr platform::ui::UIColor kAlertRed{167.0 / 255, 30.0 / 255, 35.0 / 255, 1};
// The two speed titles.
inline constexpr platform::ui::UIColor kTitleSlate{104.0 / 255, 124.0 / 255, 142.0 / 255, 1};

}  // namespace corvina
