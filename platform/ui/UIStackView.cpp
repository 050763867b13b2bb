/*
 * Sizes and places a stack's visible arranged views along one axis. Each view's natural size is
 * its fittingSize, split into lengths along and across the axis. The distribution then turns these
 * into lengths and a gap, and the alignment sets each view's size and offset across the axis.
 * Setters store the value and mark the stack for layout. Removing a subview also removes it from
 * the arranged list through the willRemoveSubview hook.
 */
#include "platform/ui/UIStackView.h"

#include <algorithm>

#include "platform/ui/NSLayoutConstraint.h"

namespace platform::ui {
namespace {

// Sizes along and across the stack's axis.
struct AxisSizes {
  CGFloat along;
  CGFloat across;
};

// Turns a width-height size into along-across sizes, so the same layout code serves both axes.
AxisSizes split(CGSize size, UIStackView::Axis axis) {
  return axis == UIStackView::Axis::horizontal ? AxisSizes{size.width, size.height}
                                               : AxisSizes{size.height, size.width};
}

// True when any of the view's own constraints yields a fixed constant for its width (horizontal
// axis) or height (vertical axis).
bool hasFixedLength(const UIView& view, UIStackView::Axis axis) {
  auto attribute = axis == UIStackView::Axis::horizontal ? NSLayoutConstraint::Attribute::width
                                                         : NSLayoutConstraint::Attribute::height;
  return std::any_of(view.constraints().begin(), view.constraints().end(),
                     [&](const auto& c) { return c->fixedConstant(view, attribute).has_value(); });
}

}  // namespace

UIStackView::UIStackView(CGRect frame) : UIView(frame) {}

UIStackView::UIStackView(std::vector<std::shared_ptr<UIView>> arrangedSubviews) {
  for (auto& view : arrangedSubviews) addArrangedSubview(std::move(view));
}

void UIStackView::addArrangedSubview(std::shared_ptr<UIView> view) {
  insertArrangedSubview(std::move(view), arranged_.size());
}

void UIStackView::insertArrangedSubview(std::shared_ptr<UIView> view, std::size_t index) {
  if (!view) return;
  // Erasing first means adding a view that is already arranged moves it instead of listing it
  // twice.
  std::erase(arranged_, view);
  // Indexes past the end append.
  index = std::min(index, arranged_.size());
  arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
  // A view that is already a subview is not added again, but it is still placed in the arranged
  // list.
  if (view->superview().get() != this) addSubview(view);
  setNeedsLayout();
}

void UIStackView::removeArrangedSubview(const UIView& view) {
  // Matched by identity; the view stays a subview.
  std::erase_if(arranged_, [&](const auto& arranged) { return arranged.get() == &view; });
  setNeedsLayout();
}

void UIStackView::willRemoveSubview(UIView& subview) { removeArrangedSubview(subview); }

void UIStackView::setAxis(Axis axis) {
  axis_ = axis;
  setNeedsLayout();
}

void UIStackView::setDistribution(Distribution distribution) {
  distribution_ = distribution;
  setNeedsLayout();
}

void UIStackView::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  setNeedsLayout();
}

void UIStackView::setSpacing(CGFloat spacing) {
  spacing_ = spacing;
  setNeedsLayout();
}

std::vector<std::shared_ptr<UIView>> UIStackView::visibleArranged() const {
  std::vector<std::shared_ptr<UIView>> visible;
  for (const auto& view : arranged_) {
    if (!view->isHidden()) visible.push_back(view);
  }
  return visible;
}

CGSize UIStackView::fittingSize() const {
  auto views = visibleArranged();
  CGFloat along = 0, across = 0;
  for (const auto& view : views) {
    AxisSizes size = split(view->fittingSize(), axis_);
    along += size.along;
    across = std::max(across, size.across);
  }
  // Spacing only falls between views: three views add two gaps.
  if (views.size() > 1) along += spacing_ * static_cast<CGFloat>(views.size() - 1);
  return axis_ == Axis::horizontal ? CGSize{along, across} : CGSize{across, along};
}

void UIStackView::layoutSubviews() {
  auto views = visibleArranged();
  // With no visible views there is nothing to size, which also keeps the divisions by count below
  // away from zero.
  if (views.empty()) return;
  const AxisSizes room = split(bounds().size, axis_);
  const auto count = static_cast<CGFloat>(views.size());

  std::vector<AxisSizes> natural;
  CGFloat total = 0;
  for (const auto& view : views) {
    natural.push_back(split(view->fittingSize(), axis_));
    total += natural.back().along;
  }
  std::vector<CGFloat> lengths;
  CGFloat gap = spacing_;
  switch (distribution_) {
    case Distribution::fillEqually:
      // Example: 300 points of room, spacing 10 and 3 views give (300 - 20) / 3 = 93.33 each.
      lengths.assign(views.size(), std::max((room.along - spacing_ * (count - 1)) / count, 0.0));
      break;
    case Distribution::equalSpacing:
      for (const auto& size : natural) lengths.push_back(size.along);
      // Example: room 300, natural lengths 50, 60 and 70 (total 180) with 3 views give gaps of
      // max(spacing, 120 / 2) = 60.
      if (views.size() > 1) gap = std::max(spacing_, (room.along - total) / (count - 1));
      break;
    case Distribution::fill: {
      for (const auto& size : natural) lengths.push_back(size.along);
      auto flexible = std::find_if(views.begin(), views.end(),
                                   [&](const auto& view) { return !hasFixedLength(*view, axis_); });
      // The first view with no fixed length takes the difference; when every view is fixed, the
      // last one does.
      std::size_t index = flexible != views.end()
                              ? static_cast<std::size_t>(flexible - views.begin())
                              : views.size() - 1;
      // Negative when the views overflow, so the chosen view shrinks, though never below 0.
      // Example: room 200, lengths 50 and 80, spacing 10 give 60, so a flexible first view becomes
      // 110.
      CGFloat difference = room.along - total - spacing_ * (count - 1);
      lengths[index] = std::max(lengths[index] + difference, 0.0);
      break;
    }
  }

  CGFloat position = 0;
  for (std::size_t i = 0; i < views.size(); ++i) {
    // Fill stretches each view to the full cross size; every other alignment keeps the natural
    // size, capped at the room.
    CGFloat across =
        alignment_ == Alignment::fill ? room.across : std::min(natural[i].across, room.across);
    CGFloat offset = alignment_ == Alignment::center     ? (room.across - across) / 2
                     : alignment_ == Alignment::trailing ? room.across - across
                                                         : 0;
    CGRect frame = axis_ == Axis::horizontal ? CGRect(position, offset, lengths[i], across)
                                             : CGRect(offset, position, across, lengths[i]);
    // Frames are shifted by the bounds' origin, so the views stay inside the visible bounds when
    // that origin is not zero.
    views[i]->setFrame(frame.offsetBy(bounds().origin.x, bounds().origin.y));
    position += lengths[i] + gap;
  }
}

}  // namespace platform::ui
