#include "app/scan/SerialNumberScannerViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> SerialNumberScannerViewController::instantiate() {
  return instantiateSceneOrPlain<SerialNumberScannerViewController>(
      kTabBarStoryboard, "SerialNumberScannerViewController");
}

}  // namespace tallowmere
