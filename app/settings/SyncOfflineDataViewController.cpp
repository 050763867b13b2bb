#include "app/settings/SyncOfflineDataViewController.h"

#include "app/shell/AppStoryboards.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> SyncOfflineDataViewController::instantiate() {
  return instantiateSceneOrPlain<SyncOfflineDataViewController>(kTabBarStoryboard,
                                                                "SyncOfflineDataViewController");
}

}  // namespace tallowmere
