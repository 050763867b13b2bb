/*
 * Turns touches on a table's cell into row picks. touchesBegan records where the finger landed, in
 * window coordinates, and highlights the cell. touchesEnded clears the highlight and, when the
 * touch counts as a tap, asks the owning table to select the cell's row. A cell not shown by a
 * table hands every touch to the plain view handling. setSelected and setHighlighted only store
 * their flags and ignore the animated argument.
 */
#include "platform/ui/UITableViewCell.h"

#include <cmath>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouch.h"

namespace platform::ui {
namespace {

// A finger that moved further than a tap allows was scrolling, not picking.
bool isTap(const UITouches& touches, const UIView& cell, CGPoint startInWindow) {
  // With no touches there is nothing to measure, so the lift counts as not a tap.
  if (touches.empty()) return false;
  const auto& touch = *touches.front();
  // Only the first touch is tested; the end point is in window coordinates to match startInWindow,
  // so moving from (10,10) to (13,14) is a distance of 5.
  CGPoint end = touch.location(nullptr);
  return cell.bounds().contains(touch.location(&cell)) &&
         std::hypot(end.x - startInWindow.x, end.y - startInWindow.y) <=
             UITapGestureRecognizer::allowableMovement;
}

}  // namespace

UITableViewCell::UITableViewCell(CellStyle style, std::string reuseIdentifier)
    : UIView(CGRect{0, 0, 320, defaultHeight}),
      reuseIdentifier_(std::move(reuseIdentifier)),
      style_(style),
      contentView_(std::make_shared<UIView>(CGRect{0, 0, 320, defaultHeight})) {
  addSubview(contentView_);
}

void UITableViewCell::setSelected(bool selected, bool animated) {
  (void)animated;
  selected_ = selected;
}

void UITableViewCell::setHighlighted(bool highlighted, bool animated) {
  (void)animated;
  highlighted_ = highlighted;
}

void UITableViewCell::layoutSubviews() { contentView_->setFrame({{0, 0}, bounds().size}); }

void UITableViewCell::touchesBegan(const UITouches& touches) {
  if (!tableView()) return UIView::touchesBegan(touches);
  // With no touches the previous start point stays.
  if (!touches.empty()) touchStart_ = touches.front()->location(nullptr);
  setHighlighted(true, false);
}

void UITableViewCell::touchesEnded(const UITouches& touches) {
  auto table = tableView();
  if (!table) return UIView::touchesEnded(touches);
  setHighlighted(false, false);
  // The highlight is cleared first, so a drag that is not a tap still un-highlights the cell.
  if (!isTap(touches, *this, touchStart_)) return;
  // A cell the table has no index path for picks nothing.
  if (auto indexPath = table->indexPathForCell(*this)) table->userSelectRow(*indexPath);
}

void UITableViewCell::touchesCancelled(const UITouches& touches) {
  if (!tableView()) return UIView::touchesCancelled(touches);
  setHighlighted(false, false);
}

std::string UITableViewCell::debugDetails() const {
  std::string details;
  if (!reuseIdentifier_.empty()) details = "reuse=" + reuseIdentifier_;
  if (selected_) details += details.empty() ? "selected" : " selected";
  return details;
}

}  // namespace platform::ui
