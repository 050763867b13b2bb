#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/EquipmentByCustDetails.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class NSLayoutConstraint;
class UIImageView;
class UILabel;
class UINib;
class UIStackView;
}  // namespace platform::ui

namespace tallowmere {

// A unit of a customer's list: model and maker, unit, serial and barcode numbers, model, status,
// a thumbnail and the mark of a unit kept offline. Without a unit it is a loading row.
class EquipmentByCustCell : public platform::ui::UITableViewCell {
 public:
  using Label = Outlet<platform::ui::UILabel>;
  static constexpr const char* identifier = "EquipmentByCustCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  EquipmentByCustCell();
  std::string_view className() const override { return "EquipmentByCustCell"; }

  Outlet<platform::ui::UIView> containerView;
  Label titleLbl;
  Label unitNoTitleLbl, unitNoLbl;
  Label serialNoTitleLbl, serialNoLbl;
  Label barcodeNoTitleLbl, barcodeNoLbl;
  Label modelCodeTitleLbl, modelCodeLbl;
  Label statusTitleLbl, statusLbl;
  Label offlineAvailabilityLbl;
  Outlet<platform::ui::UIView> offlineAvailabilityView;
  Outlet<platform::ui::UIImageView> thumbnailImageView;
  std::shared_ptr<platform::ui::NSLayoutConstraint> thumbnailImageViewWidthConstraint;
  std::shared_ptr<platform::ui::NSLayoutConstraint> offlineAvailableViewWidthLayoutConstraint;
  Outlet<platform::ui::UIStackView> barcodeStackView;
  std::optional<EquipmentByCustDetails::EquipmentInfo> equipmentInfo;

  void awakeFromNib() override;
  void layoutSubviews() override;
  // A null unit makes a loading row.
  void configure(const EquipmentByCustDetails::EquipmentInfo* equipment, bool showThumbnail,
                 bool availableOffline);
  // Marks the first occurrence of the text in the unit, serial and barcode numbers.
  void highlight(const std::string& text);

 private:
  void layoutRows();
};

}  // namespace tallowmere
