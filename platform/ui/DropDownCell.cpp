/*
 * Draws one drop-down row as a label inset from the row's sides, coloured by the row's state.
 * Setting colours, selection and highlight all end in applyColors, so the shown colours follow the
 * latest change.
 */
#include "platform/ui/DropDownCell.h"

#include <algorithm>

namespace platform::ui {
namespace {

constexpr CGFloat textInset = 15;

}  // namespace

DropDownCell::DropDownCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      optionLabel_(std::make_shared<UILabel>()) {
  contentView()->addSubview(optionLabel_);
  // Applied here so a new row shows the default palette before setColors runs.
  applyColors();
}

void DropDownCell::setColors(UIColor text, UIColor selectedText, UIColor background,
                             UIColor selectionBackground) {
  textColor_ = text;
  selectedTextColor_ = selectedText;
  backgroundColor_ = background;
  selectionBackgroundColor_ = selectionBackground;
  applyColors();
}

void DropDownCell::setSelected(bool selected, bool animated) {
  UITableViewCell::setSelected(selected, animated);
  applyColors();
}

void DropDownCell::setHighlighted(bool highlighted, bool animated) {
  UITableViewCell::setHighlighted(highlighted, animated);
  applyColors();
}

void DropDownCell::applyColors() {
  // A touched row takes the selection colours too, not only the picked one.
  bool marked = isSelected() || isHighlighted();
  setBackgroundColor(marked ? selectionBackgroundColor_ : backgroundColor_);
  optionLabel_->setTextColor(marked ? selectedTextColor_ : textColor_);
}

void DropDownCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  CGRect area = contentView()->bounds();
  // A subclass that moved the label out of the content view keeps its own layout. The width clamps
  // at zero: content 20 wide gives 20 - 30, so 0 rather than -10.
  if (optionLabel_->superview() == contentView()) {
    optionLabel_->setFrame(
        {textInset, 0, std::max<CGFloat>(0, area.width() - 2 * textInset), area.height()});
  }
}

}  // namespace platform::ui
