#pragma once

namespace platform::ui {
class UIView;
}

namespace tallowmere {

// The search screens' bar and list follow the screen's width (a phone's or a pad's): the bar
// keeps its top and height 16 points inside the sides, the list its top down to the bottom.
void followWidth(platform::ui::UIView& root, platform::ui::UIView& searchBar,
                 platform::ui::UIView& list);

}  // namespace tallowmere
