#include "app/equipment/UnitConfigurationViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

void UnitConfigurationViewInteractor::loadEquipmentByUnit(const std::optional<std::string>& company,
                                                          const std::optional<std::string>& unit,
                                                          const std::optional<std::string>& serial,
                                                          SearchCriteriaOptions criterion, bool) {
  companyId = company;
  unitNo = unit;
  serialNo = serial;
  searchCriteriaOption = criterion;
}

std::shared_ptr<platform::ui::UIViewController> UnitConfigurationViewController::instantiate() {
  return instantiateSceneOrPlain<UnitConfigurationViewController>(
      kTabBarStoryboard, "UnitConfigurationViewController");
}

}  // namespace tallowmere
