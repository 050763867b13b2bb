#pragma once

namespace platform::ui {
class UIWindow;
}

namespace platform::ui::frontend {

// Whether a command may act on what `window` shows: no screen slides in or out and no view
// animates, no server call is under way, nothing the screens sent to the background is pending and
// no loader spins on it, so the numbered items are those of the screen that stays and its camera
// runs.
bool isSettled(UIWindow& window);

}  // namespace platform::ui::frontend
