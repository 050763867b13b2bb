#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class UIView;
}

// How the front end's drawings walk a view tree: what shows, in which order, where.
namespace platform::ui::frontend {

// Not hidden and not faded out (the same alpha limit hit testing uses).
bool isShown(const UIView& view);
// Subviews as they are drawn: by their layers' zPosition, then in subview order.
std::vector<std::shared_ptr<UIView>> subviewsInDrawingOrder(const UIView& view);
// The view's frame in its window's coordinates.
CGRect frameInWindow(const UIView& view);
// The overlap of two rectangles; an empty rectangle when they do not overlap.
CGRect intersection(const CGRect& a, const CGRect& b);

}  // namespace platform::ui::frontend
