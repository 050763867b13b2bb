#include "app/equipment/AddEquipmentViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> AddEquipmentViewController::instantiate() {
  return instantiateSceneOrPlain<AddEquipmentViewController>(kMenuStoryboard,
                                                             "AddEquipmentViewController");
}

}  // namespace tallowmere
