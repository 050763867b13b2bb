/*
 * Chooses a vertical centre line when the view is taller than wide and a horizontal one otherwise,
 * a square included, then strokes it dashed with butt caps in dashColor.
 */
#include "app/ui/DashedLineView.h"

#include "platform/ui/UIBezierPath.h"

namespace tallowmere {

void DashedLineView::draw(platform::ui::CGRect rect) {
  UIView::draw(rect);
  const auto area = bounds();
  platform::ui::UIBezierPath line;
  if (area.height() > area.width()) {
    line.move({area.midX(), area.minY()});
    line.addLine({area.midX(), area.maxY()});
    line.lineWidth = area.width();
  } else {
    line.move({area.minX(), area.midY()});
    line.addLine({area.maxX(), area.midY()});
    line.lineWidth = area.height();
  }
  // Phase 0 starts every line with a full dash.
  line.setLineDash({perDashLength, spaceBetweenDash}, 0);
  line.lineCapStyle = platform::ui::CGLineCap::butt;
  dashColor.set();
  line.stroke();
}

}  // namespace tallowmere
