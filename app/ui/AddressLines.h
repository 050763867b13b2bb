#pragma once

#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class UIFont;
}

namespace tallowmere {

// An e-mail address as a label `room` wide shows it on two lines: whole when it fits one line;
// else broken with a line feed where an address reads naturally: after the "@" when the domain
// fits a line of its own, else before the last "." or "-" that lets the first line fit. Where no
// such break fits, the address stays whole for the label to wrap.
std::string addressInLines(const std::string& address, const platform::ui::UIFont& font,
                           platform::ui::CGFloat room);

}  // namespace tallowmere
