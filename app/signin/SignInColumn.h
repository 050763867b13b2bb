#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class UIView;
}

namespace tallowmere {

// The sign-in screens' content: a column of the 375-point design width, centred in the screen and
// never wider than it, whose rows keep the design's top and height and stretch with the column.
class SignInColumn {
 public:
  explicit SignInColumn(platform::ui::UIView& root);

  platform::ui::UIView& view() const { return *column_; }

  // Places `row` at `top` with `height`, inset from the column's sides.
  void place(const std::shared_ptr<platform::ui::UIView>& row, platform::ui::CGFloat top,
             platform::ui::CGFloat height, platform::ui::CGFloat leadingInset = kInset,
             platform::ui::CGFloat trailingInset = kInset) const;
  // As place, for a row whose top the caller constrains.
  void stretch(const std::shared_ptr<platform::ui::UIView>& row, platform::ui::CGFloat height,
               platform::ui::CGFloat leadingInset = kInset,
               platform::ui::CGFloat trailingInset = kInset) const;
  // Places `row` at `top` with the given size, centred in the column.
  void centre(const std::shared_ptr<platform::ui::UIView>& row, platform::ui::CGFloat top,
              platform::ui::CGSize size) const;
  // Places `row` of the given size at `top`, `trailingInset` from the column's trailing side.
  void trail(const std::shared_ptr<platform::ui::UIView>& row, platform::ui::CGFloat top,
             platform::ui::CGSize size, platform::ui::CGFloat trailingInset) const;

  static constexpr platform::ui::CGFloat kInset = 30;

 private:
  std::shared_ptr<platform::ui::UIView> column_;
};

}  // namespace tallowmere
