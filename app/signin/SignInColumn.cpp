/*
 * Lays out the sign-in screens in one column view. The constructor adds the column to the root,
 * pins it to the root's top and bottom, centres it, keeps it no wider than the root and, at high
 * but not required priority, 375 points wide. Each placing method adds a row to the column and
 * activates constraints for its sides or centre, its top and its fixed size; stretch leaves the
 * row's top to the caller.
 */
#include "app/signin/SignInColumn.h"

#include "platform/ui/LayoutPriority.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {
constexpr ui::CGFloat kDesignWidth = 375;
}

SignInColumn::SignInColumn(ui::UIView& root) : column_(std::make_shared<ui::UIView>()) {
  column_->setTranslatesAutoresizingMaskIntoConstraints(false);
  root.addSubview(column_);
  // Kept below required priority so the at-most-root-width rule wins on narrow screens: on a
  // 320-point screen the column is 320 wide, and on a 430-point screen it stays 375 and centred.
  auto designWidth = column_->widthAnchor().constraintEqualToConstant(kDesignWidth);
  designWidth->setPriority(ui::layoutPriority::defaultHigh);
  ui::NSLayoutConstraint::activate({
      column_->centerXAnchor().constraintEqualTo(root.centerXAnchor()),
      column_->widthAnchor().constraintLessThanOrEqualTo(root.widthAnchor()),
      designWidth,
      column_->topAnchor().constraintEqualTo(root.topAnchor()),
      column_->bottomAnchor().constraintEqualTo(root.bottomAnchor()),
  });
}

void SignInColumn::place(const std::shared_ptr<ui::UIView>& row, ui::CGFloat top,
                         ui::CGFloat height, ui::CGFloat leadingInset,
                         ui::CGFloat trailingInset) const {
  stretch(row, height, leadingInset, trailingInset);
  // The top is measured from the column's top, not from the previous row, so each row keeps its
  // design offset.
  ui::NSLayoutConstraint::activate({row->topAnchor().constraintEqualTo(column_->topAnchor(), top)});
}

void SignInColumn::stretch(const std::shared_ptr<ui::UIView>& row, ui::CGFloat height,
                           ui::CGFloat leadingInset, ui::CGFloat trailingInset) const {
  column_->addSubview(row);
  // Autoresizing-mask constraints are turned off in every placing method; otherwise they would
  // conflict with the constraints activated here.
  row->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The trailing constant is negated because it is added to the column's trailing edge: an inset
  // of 30 puts the row's right edge 30 points inside the column.
  ui::NSLayoutConstraint::activate({
      row->leadingAnchor().constraintEqualTo(column_->leadingAnchor(), leadingInset),
      row->trailingAnchor().constraintEqualTo(column_->trailingAnchor(), -trailingInset),
      row->heightAnchor().constraintEqualToConstant(height),
  });
}

void SignInColumn::centre(const std::shared_ptr<ui::UIView>& row, ui::CGFloat top,
                          ui::CGSize size) const {
  column_->addSubview(row);
  row->setTranslatesAutoresizingMaskIntoConstraints(false);
  ui::NSLayoutConstraint::activate({
      row->centerXAnchor().constraintEqualTo(column_->centerXAnchor()),
      row->topAnchor().constraintEqualTo(column_->topAnchor(), top),
      row->widthAnchor().constraintEqualToConstant(size.width),
      row->heightAnchor().constraintEqualToConstant(size.height),
  });
}

void SignInColumn::trail(const std::shared_ptr<ui::UIView>& row, ui::CGFloat top, ui::CGSize size,
                         ui::CGFloat trailingInset) const {
  column_->addSubview(row);
  row->setTranslatesAutoresizingMaskIntoConstraints(false);
  ui::NSLayoutConstraint::activate({
      row->trailingAnchor().constraintEqualTo(column_->trailingAnchor(), -trailingInset),
      row->topAnchor().constraintEqualTo(column_->topAnchor(), top),
      row->widthAnchor().constraintEqualToConstant(size.width),
      row->heightAnchor().constraintEqualToConstant(size.height),
  });
}

}  // namespace tallowmere
