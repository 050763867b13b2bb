/*
 * Builds the camera area of a scanner screen. mountScanner creates a BarcodeScannerView, starts it
 * and adds it to the container. addScanWindowOverlay then lays a dimming view over the top view,
 * uses a mask to cut a clear window in it, and places the scan_region image on that window. The
 * caller keeps the returned scanner; the overlay and the image stay as subviews of the top view
 * and are not returned.
 */
#include "app/scan/ScanWindowOverlay.h"

#include "app/scan/BarcodeScannerView.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace ui = platform::ui;

void addScanWindowOverlay(ui::UIView& topView, const std::shared_ptr<ui::CAShapeLayer>& maskLayer,
                          ui::UIView& scanner, ui::CGRect window) {
  const auto size = topView.frame().size;
  auto overlay = std::make_shared<ui::UIView>(ui::CGRect(0, 0, size.width, size.height));
  overlay->setBackgroundColor(ui::UIColor::black().withAlphaComponent(0.7));
  maskLayer->setCornerRadius(0);
  maskLayer->setBackgroundColor(ui::UIColor::black());
  maskLayer->setFillRule(ui::CAShapeLayer::FillRule::evenOdd);
  // The window lies inside both rectangles, so the even-odd rule leaves it unfilled in the mask;
  // the dim colour shows only outside the window.
  ui::CGPath path;
  path.addRect(window);
  path.addRect({0, 0, size.width, size.height});
  maskLayer->setPath(path);
  overlay->layer()->setMask(maskLayer);
  topView.addSubview(overlay);
  // The scanner takes the overlay's frame, which is in the top view's coordinates, even though the
  // scanner sits in the container.
  scanner.setFrame(overlay->frame());
  auto region = std::make_shared<ui::UIImageView>(ui::UIImage::named("scan_region"));
  region->setFrame(window);
  topView.addSubview(region);
}

std::shared_ptr<BarcodeScannerView> mountScanner(ui::UIView& container, ui::UIView& topView,
                                                 const std::shared_ptr<ui::CAShapeLayer>& maskLayer,
                                                 ui::CGRect window,
                                                 std::weak_ptr<BarcodeScannerViewDelegate> delegate,
                                                 std::string_view sourceLine) {
  auto scanner = BarcodeScannerView::make(container.bounds());
  scanner->layer()->setCornerRadius(0);
  scanner->delegate = std::move(delegate);
  corvina::CorvinaLogManager::shared().logSystemDiagnosis(
      "CycleCountScannerViewController", "Started Scanning Barcode for Cycle Count", sourceLine,
      "startScanning");
  // Scanning starts before the view joins the container; the permission check runs 0.2 s later, by
  // which time the view is in place.
  scanner->startScanning();
  container.addSubview(scanner);
  addScanWindowOverlay(topView, maskLayer, *scanner, window);
  return scanner;
}

}  // namespace tallowmere
