#pragma once

#include <string>

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// Titles the screen and shows the title in a label across the middle of its view, so a screen
// without content of its own can still be told apart.
void showCentredTitle(platform::ui::UIViewController& screen, const std::string& title);

}  // namespace tallowmere
