#pragma once

#include <memory>
#include <string>

#include "platform/ui/UINavigationItem.h"

namespace tallowmere {

class MainViewController;

// "Serial #: <serial>", or "Serial #: N/A" without one.
std::string unitSerialLine(const std::string& serialNo);

// The left side of a unit's navigation bar: the back and menu buttons (30 × 30, black, calling
// the screen's goBack and handleMenuToggle), a 20 pt gap, and two lines, the title and the
// subtitle, in a 300 × 50 view.
platform::ui::UINavigationItem::Items unitTitleBarItems(
    const std::weak_ptr<MainViewController>& screen, const std::string& title,
    const std::string& subtitle);

}  // namespace tallowmere
