#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIView.h"

namespace platform::ui {

// Lays its arranged views out in a row or column inside its own bounds; hidden ones take no
// room. Sizes along the axis come from each view's fittingSize (its size constraints, intrinsic
// size or frame).
class UIStackView : public UIView {
 public:
  enum class Axis { horizontal, vertical };
  // fill: natural sizes; the first view without a fixed size (else the last) takes up the
  // difference. fillEqually: equal shares. equalSpacing: natural sizes, the gaps share the rest
  // (never less than spacing).
  enum class Distribution { fill, fillEqually, equalSpacing };
  // Across the axis: fill stretches; leading/top, center and trailing/bottom keep natural sizes.
  enum class Alignment { fill, leading, center, trailing, top = leading, bottom = trailing };

  explicit UIStackView(CGRect frame = {});
  explicit UIStackView(std::vector<std::shared_ptr<UIView>> arrangedSubviews);

  std::string_view className() const override { return "UIStackView"; }

  const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return arranged_; }
  void addArrangedSubview(std::shared_ptr<UIView> view);
  void insertArrangedSubview(std::shared_ptr<UIView> view, std::size_t index);
  // The view stays a subview.
  void removeArrangedSubview(const UIView& view);

  Axis axis() const { return axis_; }
  void setAxis(Axis axis);
  Distribution distribution() const { return distribution_; }
  void setDistribution(Distribution distribution);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  CGFloat spacing() const { return spacing_; }
  void setSpacing(CGFloat spacing);

  void layoutSubviews() override;
  // The arranged views' natural sizes with the spacing between them.
  CGSize fittingSize() const override;
  CGSize intrinsicContentSize() const override { return fittingSize(); }

 protected:
  void willRemoveSubview(UIView& subview) override;

 private:
  std::vector<std::shared_ptr<UIView>> visibleArranged() const;

  std::vector<std::shared_ptr<UIView>> arranged_;
  Axis axis_ = Axis::horizontal;
  Distribution distribution_ = Distribution::fill;
  Alignment alignment_ = Alignment::fill;
  CGFloat spacing_ = 0;
};

}  // namespace platform::ui
