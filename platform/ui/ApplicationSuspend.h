#pragma once

namespace platform::ui {

// Puts the launched app into the background, as the system's "suspend" message does: it resigns
// active and enters the background, with their delegate calls and notifications.
void suspendApplication();

}  // namespace platform::ui
