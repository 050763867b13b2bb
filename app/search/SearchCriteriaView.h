#pragma once

#include <functional>
#include <memory>

#include "app/search/SearchCriteriaOptions.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class NibBuilder;
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// The criterion chip over the search screen and the product picker: the criterion's letters on
// a round symbol, its title, and a close icon that tells its owner.
class SearchCriteriaView : public platform::ui::UIView {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "SearchCriteriaView"; }

  Outlet<platform::ui::UIView> symbolView;
  Outlet<platform::ui::UILabel> symbolLbl;
  Outlet<platform::ui::UILabel> titleLbl;
  Outlet<platform::ui::UIImageView> closeIconView;
  std::function<void()> closeHandler;

  void configure(SearchCriteriaOptions option, std::function<void()> closeHandler);
  // The close icon's tap: the handler, when there is one.
  void close();
  // Makes room for the whole title, the close icon moving along.
  void widenForTitle();

  // Wide enough for the longest criterion title ("Product Categories") at a phone's font; a
  // larger font widens the chip to its title.
  static constexpr platform::ui::CGFloat chipWidth = 220;
  // The chip as interface files lay it out.
  static std::shared_ptr<SearchCriteriaView> make(platform::ui::NibBuilder& nib,
                                                  platform::ui::CGRect frame);
};

}  // namespace tallowmere
