#pragma once

#include <memory>
#include <string>

#include "app/model/RecentSearchResult.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UILabel;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// One recent search: what was searched and how long ago.
class RecentSearchCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "RecentSearchCell";
  RecentSearchCell();
  std::string_view className() const override { return "Tallowmere.RecentSearchCell"; }

  std::shared_ptr<platform::ui::UILabel> titleLbl;
  std::shared_ptr<platform::ui::UILabel> timeLbl;
  std::shared_ptr<platform::ui::UIView> bottomLineView;

  void configure(const RecentSearchResult& entry);
  static std::string titleText(const RecentSearchResult& entry);
  static std::string elapsedText(std::chrono::system_clock::time_point since);
};

}  // namespace tallowmere
