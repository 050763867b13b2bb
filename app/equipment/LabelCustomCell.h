#pragma once

#include <memory>

#include "app/equipment/AddEquipmentControlModel.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class NSLayoutConstraint;
class UILabel;
class UINib;
class UITableView;
struct IndexPath;
}  // namespace platform::ui

namespace tallowmere {

// A text row of the add-equipment form: a caption (with the mark of a required field), or the
// read-only title or value of the chosen model on a light grey band.
class LabelCustomCell : public platform::ui::UITableViewCell {
 public:
  using Constraint = std::shared_ptr<platform::ui::NSLayoutConstraint>;
  static constexpr const char* identifier = "LabelCustomCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  LabelCustomCell();
  std::string_view className() const override { return "LabelCustomCell"; }

  Outlet<platform::ui::UIView> labelContainerView;
  Outlet<platform::ui::UILabel> labelText;
  Outlet<platform::ui::UILabel> labelRequiredMark;
  Constraint labelTextTopLayoutConstraint, labelTextBottomLayoutConstraint;
  Constraint containerViewLeadingLayoutConstraint, containerViewTrailingLayoutConstraint;
  platform::ui::UIColor viewColor = platform::ui::UIColor::clear();
  std::shared_ptr<AddEquipmentControlModel> addEquipmentControlModel;

  void awakeFromNib() override;
  void layoutSubviews() override;
  // Shows the row's model.
  void configure();

 private:
  void layoutRow();
};

// Builds the form's label rows.
class AddEquipmentControlFactory {
 public:
  // The "LabelCustomCell" of the table for the row, showing the model.
  static std::shared_ptr<LabelCustomCell> labelCell(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath,
      const std::shared_ptr<AddEquipmentControlModel>& model);
};

}  // namespace tallowmere
