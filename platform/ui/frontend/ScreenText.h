#pragma once

#include <string>

namespace platform::ui {
class UIWindow;
}

namespace platform::ui::frontend {

// The window's visible tree drawn as text in a box `columns` wide (border included): frames
// scaled to the width, rows twice as tall as columns are wide, runs of empty rows shown as one.
// Views are painted in z-order, later over earlier; hidden and faded-out views are left out.
// Labels show their lines, buttons "[Title]", text fields "[text____]" (a placeholder as
// "[Placeholder....]", "|" at the caret while edited), images "<name>", spinners "(*)", pickers
// their rows with "> selected <"; an opaque view blanks what lies below it, and a view other than
// a control with a border or a rounded background (an alert's box, a banner) gets an outline.
std::string drawAsText(const UIWindow& window, int columns);

}  // namespace platform::ui::frontend
