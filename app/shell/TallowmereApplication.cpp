#include "app/shell/TallowmereApplication.h"

#include "app/shell/AppDelegate.h"
#include "app/shell/SceneDelegate.h"

namespace tallowmere {

platform::ui::ApplicationSetup tallowmereApplication() {
  platform::ui::ApplicationSetup setup;
  setup.makeDelegate = [] { return std::make_shared<AppDelegate>(); };
  setup.sceneManifest[platform::ui::UISceneConfiguration::defaultName] = [] {
    return std::make_shared<SceneDelegate>();
  };
  return setup;
}

}  // namespace tallowmere
