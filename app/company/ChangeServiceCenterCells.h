#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/CompanyDetails.h"
#include "app/model/ServiceCenterDetails.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UIImageView;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

// A row of the company list: the company id, a tick when chosen and a line below.
class CompanyCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "CompanyCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  // A cell as the nib makes it, woken.
  static std::shared_ptr<CompanyCell> make();

  CompanyCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "CompanyCell"; }

  Outlet<platform::ui::UILabel> titleLbl;
  Outlet<platform::ui::UIImageView> tickImageView;
  Outlet<platform::ui::UIView> bottomLineView;
  std::optional<CompanyDetails::CompanyInfo> companyInfo;

  void awakeFromNib() override;
  // Ticked and bold while chosen.
  void setSelected(bool selected, bool animated) override;

  void scaleFonts();
  // The company id with the first occurrence of the search text marked.
  void highlight(const std::string& searchText);
};

// A row of the service-center list: the description, the code in brackets, a tick when chosen
// and a line below.
class ServiceCenterCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "ServiceCenterCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  // A cell as the nib makes it, woken.
  static std::shared_ptr<ServiceCenterCell> make();

  ServiceCenterCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "ServiceCenterCell"; }

  Outlet<platform::ui::UILabel> serviceCenterDescLbl;
  Outlet<platform::ui::UILabel> serviceCenterCodeLbl;
  Outlet<platform::ui::UIImageView> tickImageView;
  Outlet<platform::ui::UIView> bottomLineView;
  std::optional<ServiceCenterDetails::ServiceCenterInfo> serviceCenterInfo;

  void awakeFromNib() override;
  // Ticked and bold while chosen.
  void setSelected(bool selected, bool animated) override;

  // Shows the row; without one the cell stays as it is.
  void configure(const ServiceCenterDetails::ServiceCenterInfo* row);
  // A row whose page has not come yet: no record, no texts, no tick.
  void showPlaceholder();
  void scaleFonts();
  // Description and code with the first occurrence of the search text marked.
  void highlight(const std::string& searchText);
};

}  // namespace tallowmere
