#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class UIView;

// A layout rule between view attributes, kept as a value: code reads and changes its constant,
// installs and removes it; no solver moves views by it. Items are held weakly. Made with make()
// or an anchor.
class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
 public:
  enum class Attribute {
    notAnAttribute,
    left,
    right,
    top,
    bottom,
    leading,
    trailing,
    width,
    height,
    centerX,
    centerY,
  };
  enum class Relation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };
  static constexpr float requiredPriority = 1000;

  // firstItem.firstAttribute <relation> secondItem.secondAttribute * multiplier + constant.
  static std::shared_ptr<NSLayoutConstraint> make(const std::shared_ptr<UIView>& firstItem,
                                                  Attribute firstAttribute, Relation relation,
                                                  const std::shared_ptr<UIView>& secondItem,
                                                  Attribute secondAttribute, CGFloat multiplier,
                                                  CGFloat constant);

  // Installs on the nearest common ancestor of the items (the first item alone for a size).
  static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

  std::shared_ptr<UIView> firstItem() const { return firstItem_.lock(); }
  Attribute firstAttribute() const { return firstAttribute_; }
  Relation relation() const { return relation_; }
  std::shared_ptr<UIView> secondItem() const { return secondItem_.lock(); }
  Attribute secondAttribute() const { return secondAttribute_; }
  CGFloat multiplier() const { return multiplier_; }
  CGFloat constant() const { return constant_; }
  void setConstant(CGFloat constant) { constant_ = constant; }
  float priority() const { return priority_; }
  void setPriority(float priority) { priority_ = priority; }
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  // Active while installed on a view.
  bool isActive() const { return !installedOn_.expired(); }
  void setActive(bool active);
  std::shared_ptr<UIView> installedOn() const { return installedOn_.lock(); }

  // The constant of an active "view.attribute == constant" rule, else nothing.
  std::optional<CGFloat> fixedConstant(const UIView& view, Attribute attribute) const;

 private:
  friend class UIView;

  std::weak_ptr<UIView> firstItem_;
  Attribute firstAttribute_ = Attribute::notAnAttribute;
  Relation relation_ = Relation::equal;
  std::weak_ptr<UIView> secondItem_;
  Attribute secondAttribute_ = Attribute::notAnAttribute;
  CGFloat multiplier_ = 1;
  CGFloat constant_ = 0;
  float priority_ = requiredPriority;
  std::string identifier_;
  std::weak_ptr<UIView> installedOn_;
};

// One attribute of one view, to build constraints from.
class NSLayoutAnchor {
 public:
  NSLayoutAnchor(std::weak_ptr<UIView> view, NSLayoutConstraint::Attribute attribute)
      : view_(std::move(view)), attribute_(attribute) {}

  std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other,
                                                        CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutAnchor& other,
                                                                     CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutAnchor& other,
                                                                  CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other,
                                                        CGFloat multiplier, CGFloat constant) const;
  // For width and height.
  std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;

  NSLayoutConstraint::Attribute attribute() const { return attribute_; }

 private:
  std::shared_ptr<NSLayoutConstraint> make(NSLayoutConstraint::Relation relation,
                                           const NSLayoutAnchor* other, CGFloat multiplier,
                                           CGFloat constant) const;

  std::weak_ptr<UIView> view_;
  NSLayoutConstraint::Attribute attribute_;
};

}  // namespace platform::ui
