/*
 * Builds layout constraints, switches them on and off, and reads fixed sizes back from them.
 * make() and the anchor helpers only record items, attributes, relation, multiplier and constant;
 * nothing is solved. Activation looks up the nearest view holding both items and hands the
 * constraint to that view's addConstraint. Deactivation hands it to removeConstraint on the view
 * it is installed on. A constraint counts as active only while it has a live installed-on view,
 * and setActive never writes that state itself.
 */
#include "platform/ui/NSLayoutConstraint.h"

#include "platform/ui/UIView.h"

namespace platform::ui {
namespace {

// The nearest view that holds both (either may be null).
std::shared_ptr<UIView> commonAncestor(const std::shared_ptr<UIView>& first,
                                       const std::shared_ptr<UIView>& second) {
  // With one item missing, the other item is the host; for example, a width rule with no second
  // item installs on its own view.
  if (!second) return first;
  if (!first) return second;
  // Walks up from the first item through its superviews and stops at the first one the second item
  // descends from.
  for (auto candidate = first; candidate; candidate = candidate->superview()) {
    if (second->isDescendant(*candidate)) return candidate;
  }
  // The items are in separate hierarchies, so setActive installs nothing.
  return nullptr;
}

}  // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::make(
    const std::shared_ptr<UIView>& firstItem, Attribute firstAttribute, Relation relation,
    const std::shared_ptr<UIView>& secondItem, Attribute secondAttribute, CGFloat multiplier,
    CGFloat constant) {
  // Must be owned by a shared_ptr, or weak_from_this() in setActive locks to nothing and
  // activation silently does nothing.
  auto constraint = std::make_shared<NSLayoutConstraint>();
  constraint->firstItem_ = firstItem;
  constraint->firstAttribute_ = firstAttribute;
  constraint->relation_ = relation;
  constraint->secondItem_ = secondItem;
  constraint->secondAttribute_ = secondAttribute;
  constraint->multiplier_ = multiplier;
  constraint->constant_ = constant;
  return constraint;
}

void NSLayoutConstraint::activate(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    // Null entries in the list are skipped, not treated as errors.
    if (constraint) constraint->setActive(true);
  }
}

void NSLayoutConstraint::deactivate(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    if (constraint) constraint->setActive(false);
  }
}

void NSLayoutConstraint::setActive(bool active) {
  // Repeating the current state is a no-op, so activating twice never installs the constraint
  // twice.
  if (active == isActive()) return;
  if (!active) {
    installedOn()->removeConstraint(*this);
    return;
  }
  // This is empty when the constraint is not owned by a shared_ptr.
  auto self = weak_from_this().lock();
  auto host = commonAncestor(firstItem(), secondItem());
  // If there is no owner or no common ancestor, the constraint stays inactive and no error is
  // raised.
  if (self && host) host->addConstraint(std::move(self));
}

std::optional<CGFloat> NSLayoutConstraint::fixedConstant(const UIView& view,
                                                         Attribute attribute) const {
  // Only an active "view.attribute == constant" rule on this exact view qualifies. An expired
  // second item counts as none, so both a constant-only rule and one whose second view has been
  // destroyed pass. For example, width == 100 built with constraintEqualToConstant(100) yields
  // 100.
  if (!isActive() || firstAttribute_ != attribute || relation_ != Relation::equal ||
      !secondItem_.expired() || firstItem_.lock().get() != &view) {
    return std::nullopt;
  }
  return constant_;
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::make(NSLayoutConstraint::Relation relation,
                                                         const NSLayoutAnchor* other,
                                                         CGFloat multiplier,
                                                         CGFloat constant) const {
  // Without another anchor there is no second item and notAnAttribute. A destroyed anchor view
  // leaves the first item null.
  return NSLayoutConstraint::make(
      view_.lock(), attribute_, relation, other ? other->view_.lock() : nullptr,
      other ? other->attribute_ : NSLayoutConstraint::Attribute::notAnAttribute, multiplier,
      constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other,
                                                                      CGFloat constant) const {
  return make(NSLayoutConstraint::Relation::equal, &other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualTo(
    const NSLayoutAnchor& other, CGFloat constant) const {
  return make(NSLayoutConstraint::Relation::greaterThanOrEqual, &other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualTo(
    const NSLayoutAnchor& other, CGFloat constant) const {
  return make(NSLayoutConstraint::Relation::lessThanOrEqual, &other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other,
                                                                      CGFloat multiplier,
                                                                      CGFloat constant) const {
  return make(NSLayoutConstraint::Relation::equal, &other, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToConstant(
    CGFloat constant) const {
  // A constant-only rule uses multiplier 1 and no second item.
  return make(NSLayoutConstraint::Relation::equal, nullptr, 1, constant);
}

}  // namespace platform::ui
