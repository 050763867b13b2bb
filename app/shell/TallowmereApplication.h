#pragma once

#include "platform/ui/UIApplicationMain.h"

namespace tallowmere {

// What the app brings to its launch: AppDelegate, and its scene manifest binding
// "Default Configuration" to SceneDelegate.
platform::ui::ApplicationSetup tallowmereApplication();

}  // namespace tallowmere
