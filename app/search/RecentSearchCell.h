#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/model/RecentSearchResult.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UILabel;
class UINib;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

// One recent search on home: what was searched and how long ago, in words.
class RecentSearchCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "RecentSearchCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  RecentSearchCell() : UITableViewCell(CellStyle::defaultStyle, reuseIdentifier) {}
  std::string_view className() const override { return "Tallowmere.RecentSearchCell"; }

  Outlet<platform::ui::UILabel> titleLbl;
  Outlet<platform::ui::UILabel> timeLapsedLbl;
  Outlet<platform::ui::UIView> bottomLineView;
  std::optional<RecentSearchResult> recentSearchItem;

  void configure(const RecentSearchResult& entry);
  // "5 minutes ago", "1 week ago": the largest unit that rounds to a whole number above 0;
  // nothing for less than half a second or a time to come.
  static std::optional<std::string> timeAgo(std::chrono::system_clock::time_point since);
};

}  // namespace tallowmere
