#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/search/SearchCriteriaOptions.h"
#include "app/shell/DashboardViewInteractor.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UIImageView;
class UILabel;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// One row of home's "Search by" list: the criterion's letters on a round symbol and its title,
// the barcode row greyed while the app is offline (barcodes need the server).
class SearchCriteriaCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "SearchCriteriaCell";
  SearchCriteriaCell();
  std::string_view className() const override { return "Tallowmere.SearchCriteriaCell"; }

  std::shared_ptr<platform::ui::UIView> symbolView;
  std::shared_ptr<platform::ui::UILabel> symbolLabel;
  std::shared_ptr<platform::ui::UILabel> titleLbl;
  std::shared_ptr<platform::ui::UIImageView> tickImageView;
  std::shared_ptr<platform::ui::UIView> bottomLineView;
  std::optional<SearchCriteriaItem> searchCriteriaItem;

  void configure(const SearchCriteriaItem& item);
  void setSelected(bool selected, bool animated) override;
};

}  // namespace tallowmere
