#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class CAShapeLayer;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// Dims the top view at 70 % black around `window` (the mask's even-odd path keeps the window
// clear), gives the scanner view the overlay's frame and marks the window with "scan_region".
void addScanWindowOverlay(platform::ui::UIView& topView,
                          const std::shared_ptr<platform::ui::CAShapeLayer>& maskLayer,
                          platform::ui::UIView& scanner, platform::ui::CGRect window);

}  // namespace tallowmere
