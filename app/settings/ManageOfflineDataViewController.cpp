#include "app/settings/ManageOfflineDataViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> ManageOfflineDataViewController::instantiate() {
  return instantiateSceneOrPlain<ManageOfflineDataViewController>(
      kTabBarStoryboard, "ManageOfflineDataViewController");
}

}  // namespace tallowmere
