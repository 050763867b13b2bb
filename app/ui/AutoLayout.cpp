/*
 * Builds common constraint sets between a view and its container. Every helper except sizeBound
 * activates what it built and returns it, so the caller can later deactivate or adjust it;
 * sizeBound returns its constraint inactive.
 */
#include "app/ui/AutoLayout.h"

namespace tallowmere::layout {

using platform::ui::NSLayoutConstraint;

Constraints pinSides(platform::ui::UIView& view, platform::ui::UIView& container,
                     platform::ui::CGFloat inset) {
  // The trailing constant is negated because the view's trailing edge sits inside the container's:
  // inset 8 gives view.trailing = container.trailing − 8.
  Constraints constraints{
      view.leadingAnchor().constraintEqualTo(container.leadingAnchor(), inset),
      view.trailingAnchor().constraintEqualTo(container.trailingAnchor(), -inset)};
  NSLayoutConstraint::activate(constraints);
  return constraints;
}

Constraints pinEdges(platform::ui::UIView& view, platform::ui::UIView& container,
                     platform::ui::UIEdgeInsets insets) {
  // Right and bottom insets are negated for the same reason: insets {4, 8, 4, 8} give trailing and
  // bottom constants of −8 and −4.
  Constraints constraints{
      view.leadingAnchor().constraintEqualTo(container.leadingAnchor(), insets.left),
      view.trailingAnchor().constraintEqualTo(container.trailingAnchor(), -insets.right),
      view.topAnchor().constraintEqualTo(container.topAnchor(), insets.top),
      view.bottomAnchor().constraintEqualTo(container.bottomAnchor(), -insets.bottom)};
  NSLayoutConstraint::activate(constraints);
  return constraints;
}

std::shared_ptr<NSLayoutConstraint> sizeBound(platform::ui::UIView& view,
                                              NSLayoutConstraint::Attribute attribute,
                                              NSLayoutConstraint::Relation relation,
                                              platform::ui::CGFloat constant) {
  // With no second item, notAnAttribute and multiplier 1, this bounds the attribute by the
  // constant alone; it is not activated here, so the caller must activate it.
  return NSLayoutConstraint::make(view.sharedView(), attribute, relation, nullptr,
                                  NSLayoutConstraint::Attribute::notAnAttribute, 1, constant);
}

Constraints pinBottomLine(platform::ui::UIView& line, platform::ui::UIView& container,
                          platform::ui::CGFloat leadingInset, platform::ui::CGFloat trailingInset) {
  // The line hangs from the container's bottom with no offset and a fixed height of 1, so its top
  // sits one point above that edge.
  Constraints constraints{
      line.leadingAnchor().constraintEqualTo(container.leadingAnchor(), leadingInset),
      line.trailingAnchor().constraintEqualTo(container.trailingAnchor(), -trailingInset),
      line.bottomAnchor().constraintEqualTo(container.bottomAnchor()),
      line.heightAnchor().constraintEqualToConstant(1)};
  NSLayoutConstraint::activate(constraints);
  return constraints;
}

Constraints pinSize(platform::ui::UIView& view, platform::ui::CGSize size) {
  Constraints constraints{view.widthAnchor().constraintEqualToConstant(size.width),
                          view.heightAnchor().constraintEqualToConstant(size.height)};
  NSLayoutConstraint::activate(constraints);
  return constraints;
}

}  // namespace tallowmere::layout
