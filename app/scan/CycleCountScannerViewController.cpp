/*
 * Creates the cycle-count screen from its tab-bar storyboard scene, falling back to a plain
 * controller of this class.
 */
#include "app/scan/CycleCountScannerViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> CycleCountScannerViewController::instantiate() {
  return instantiateSceneOrPlain<CycleCountScannerViewController>(
      kTabBarStoryboard, "CycleCountScannerViewController");
}

}  // namespace tallowmere
