#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

// Short hands for screens that lay out with constraints.
namespace tallowmere::layout {

using Constraints = std::vector<std::shared_ptr<platform::ui::NSLayoutConstraint>>;

// The view is placed by constraints from now on, not by its frame.
template <typename View>
const std::shared_ptr<View>& placed(const std::shared_ptr<View>& view) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

// Activates the view's leading and trailing edges `inset` inside the container's.
Constraints pinSides(platform::ui::UIView& view, platform::ui::UIView& container,
                     platform::ui::CGFloat inset = 0);
// Activates all four edges `insets` inside the container's.
Constraints pinEdges(platform::ui::UIView& view, platform::ui::UIView& container,
                     platform::ui::UIEdgeInsets insets = {});
// A constant bound on the view's width or height (no second item).
std::shared_ptr<platform::ui::NSLayoutConstraint> sizeBound(
    platform::ui::UIView& view, platform::ui::NSLayoutConstraint::Attribute attribute,
    platform::ui::NSLayoutConstraint::Relation relation, platform::ui::CGFloat constant);
// Activates a one-point line along the container's bottom, `inset` inside each side.
Constraints pinBottomLine(platform::ui::UIView& line, platform::ui::UIView& container,
                          platform::ui::CGFloat leadingInset, platform::ui::CGFloat trailingInset);
// Activates a constant width and height.
Constraints pinSize(platform::ui::UIView& view, platform::ui::CGSize size);

}  // namespace tallowmere::layout
