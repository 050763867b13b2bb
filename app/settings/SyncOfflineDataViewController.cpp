#include "app/settings/SyncOfflineDataViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> SyncOfflineDataViewController::instantiate() {
  return instantiateSceneOrPlain<SyncOfflineDataViewController>(kTabBarStoryboard,
                                                                "SyncOfflineDataViewController");
}

}  // namespace tallowmere
