#pragma once

#include <memory>

#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {

// A row of a drop-down list: its text in optionLabel, coloured by the list's appearance, with
// the selection colours while it is the picked row. A custom row cell derives from it.
class DropDownCell : public UITableViewCell {
 public:
  explicit DropDownCell(CellStyle style = CellStyle::defaultStyle,
                        std::string reuseIdentifier = {});

  std::string_view className() const override { return "DropDownCell"; }

  const std::shared_ptr<UILabel>& optionLabel() const { return optionLabel_; }

  // The colours for each state, set by the list before the row shows.
  void setColors(UIColor text, UIColor selectedText, UIColor background,
                 UIColor selectionBackground);
  void setSelected(bool selected, bool animated) override;
  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;

 private:
  void applyColors();

  std::shared_ptr<UILabel> optionLabel_;
  UIColor textColor_ = UIColor::black();
  UIColor selectedTextColor_ = UIColor::black();
  UIColor backgroundColor_ = UIColor::white();
  UIColor selectionBackgroundColor_ = UIColor::withWhite(0.97);
};

}  // namespace platform::ui
