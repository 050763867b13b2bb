/*
 * Turns the search bar and list from fixed frames into constraints that follow the root's width.
 */
#include "app/search/SearchScreenLayout.h"

#include "app/ui/AutoLayout.h"

namespace tallowmere {

namespace ui = platform::ui;

void followWidth(ui::UIView& root, ui::UIView& searchBar, ui::UIView& list) {
  constexpr ui::CGFloat kSide = 16;
  // The frames are read before any constraint is activated, so the positions set in the design
  // become the constants.
  const auto barFrame = searchBar.frame();
  const auto listTop = list.frame().minY();
  for (auto* view : {&searchBar, &list}) view->setTranslatesAutoresizingMaskIntoConstraints(false);
  layout::pinSides(searchBar, root, kSide);
  layout::pinSides(list, root);
  ui::NSLayoutConstraint::activate({
      searchBar.topAnchor().constraintEqualTo(root.topAnchor(), barFrame.minY()),
      searchBar.heightAnchor().constraintEqualToConstant(barFrame.height()),
      list.topAnchor().constraintEqualTo(root.topAnchor(), listTop),
      list.bottomAnchor().constraintEqualTo(root.bottomAnchor()),
  });
}

}  // namespace tallowmere
