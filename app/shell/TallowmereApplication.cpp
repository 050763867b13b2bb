#include "app/shell/TallowmereApplication.h"

#include "app/procedures/DeviceTokenSender.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SceneDelegate.h"

namespace tallowmere {

platform::ui::ApplicationSetup tallowmereApplication() {
  platform::ui::ApplicationSetup setup;
  setup.makeDelegate = [] {
    // A signed-in user's device token goes to the server through its procedure.
    installDeviceTokenSender();
    return std::make_shared<AppDelegate>();
  };
  setup.sceneManifest[platform::ui::UISceneConfiguration::defaultName] = [] {
    return std::make_shared<SceneDelegate>();
  };
  return setup;
}

}  // namespace tallowmere
