#pragma once

#include <memory>
#include <string>

#include "app/search/SearchCriteriaOptions.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UILabel;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// One search criterion: its symbol letters on a round badge and its title.
class SearchCriteriaCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "SearchCriteriaCell";
  SearchCriteriaCell();
  std::string_view className() const override { return "Tallowmere.SearchCriteriaCell"; }

  std::shared_ptr<platform::ui::UIView> symbolView;
  std::shared_ptr<platform::ui::UILabel> symbolLbl;
  std::shared_ptr<platform::ui::UILabel> titleLbl;
  std::shared_ptr<platform::ui::UIView> bottomLineView;

  void configure(SearchCriteriaOptions criterion, platform::ui::UIColor background,
                 platform::ui::UIColor letters);
  // The criterion's badge letters.
  static std::string symbol(SearchCriteriaOptions criterion);
};

}  // namespace tallowmere
