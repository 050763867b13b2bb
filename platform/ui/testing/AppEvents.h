#pragma once

#include "platform/ui/UIApplicationMain.h"

namespace platform::ui::testing {

// Launches the app as the platform does and lets the main queue settle.
bool launch(const ApplicationSetup& setup, const UISceneConnectionOptions& options = {});
// Tells the launched app of an event, as the platform would, and lets the main queue settle.
bool fireAppEvent(const AppEvent& event);

}  // namespace platform::ui::testing
