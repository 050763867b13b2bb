#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class CAShapeLayer;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

class BarcodeScannerView;
class BarcodeScannerViewDelegate;

// Dims the top view at 70 % black around `window` (the mask's even-odd path keeps the window
// clear), gives the scanner view the overlay's frame and marks the window with "scan_region".
void addScanWindowOverlay(platform::ui::UIView& topView,
                          const std::shared_ptr<platform::ui::CAShapeLayer>& maskLayer,
                          platform::ui::UIView& scanner, platform::ui::CGRect window);

// A scanner screen's camera: a scanner view over `container` reporting to `delegate`, started
// (with the start line in the system log, `sourceLine` naming the caller) and dimmed around
// `window` on `topView`.
std::shared_ptr<BarcodeScannerView> mountScanner(
    platform::ui::UIView& container, platform::ui::UIView& topView,
    const std::shared_ptr<platform::ui::CAShapeLayer>& maskLayer, platform::ui::CGRect window,
    std::weak_ptr<BarcodeScannerViewDelegate> delegate, std::string_view sourceLine);

}  // namespace tallowmere
