#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/AutoLookupDetails.h"
#include "app/search/SearchCriteriaOptions.h"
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

// A unit the search found: model and maker, unit, serial and barcode numbers, status and model
// code, the thumbnail when thumbnails are on, and the mark of a unit kept offline. The search
// text shows highlighted in the number the criterion searched.
class SearchResultCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "SearchResultCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  SearchResultCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "SearchResultCell"; }

  Outlet<platform::ui::UIView> containerView;
  Outlet<platform::ui::UILabel> titleLbl;
  Outlet<platform::ui::UILabel> unitNoTitleLbl;
  Outlet<platform::ui::UILabel> unitNoLbl;
  Outlet<platform::ui::UILabel> serialNoTitleLbl;
  Outlet<platform::ui::UILabel> serialNoLbl;
  Outlet<platform::ui::UILabel> statusTitleLbl;
  Outlet<platform::ui::UILabel> statusLbl;
  Outlet<platform::ui::UILabel> modelCodeTitleLbl;
  Outlet<platform::ui::UILabel> modelCodeLbl;
  Outlet<platform::ui::UILabel> offlineAvailabilityLbl;
  Outlet<platform::ui::UIView> offlineAvailabilityView;
  Outlet<platform::ui::UIImageView> thumbnailImageView;
  Outlet<platform::ui::NSLayoutConstraint> thumbnailImageViewWidthConstraint;
  Outlet<platform::ui::NSLayoutConstraint> offlineAvailableViewWidthLayoutConstraint;
  Outlet<platform::ui::UILabel> barcodeNoTitlelbl;
  Outlet<platform::ui::UILabel> barcodeNoLbl;
  std::optional<AutoUnitNoDetails::EquipmentInfo> equipmentInfo;
  Outlet<platform::ui::UIStackView> barcodeStackView;

  void awakeFromNib() override;
  void layoutSubviews() override;
  // As high as its rows need at their fonts, the design's 150 at least.
  platform::ui::CGSize fittingSize() const override;
  void configure(const AutoUnitNoDetails::EquipmentInfo& equipment, bool showThumbnail,
                 bool availableOffline);
  void highlight(const std::string& text, SearchCriteriaOptions criterion);
};

// A customer the search found: name and id, the thumbnail when thumbnails are on, and the mark
// of a customer kept offline.
class CustSearchResultCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "CustSearchResultCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  CustSearchResultCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "CustSearchResultCell"; }

  Outlet<platform::ui::UIView> containerView;
  Outlet<platform::ui::UILabel> titleLbl;
  Outlet<platform::ui::UILabel> custIdTitleLbl;
  Outlet<platform::ui::UILabel> custIdLbl;
  Outlet<platform::ui::UILabel> offlineAvailabilityLbl;
  Outlet<platform::ui::UIView> offlineAvailabilityView;
  Outlet<platform::ui::UIImageView> thumbnailImageView;
  Outlet<platform::ui::NSLayoutConstraint> thumbnailImageViewWidthConstraint;
  std::optional<AutoCustNameDetails::CustomerInfo> customerInfo;
  Outlet<platform::ui::NSLayoutConstraint> offlineAvailableViewWidthLayoutConstraint;

  void awakeFromNib() override;
  void layoutSubviews() override;
  // As high as its rows need at their fonts, the design's 96 at least.
  platform::ui::CGSize fittingSize() const override;
  void configure(const AutoCustNameDetails::CustomerInfo& customer, bool showThumbnail,
                 bool availableOffline);
  void highlight(const std::string& text);
};

}  // namespace tallowmere
