/*
 * Shows the shared failure pop-up with the "Error" title and the "EquipmentCountDamaged" message.
 * Each text is looked up by its key, with the English text here as that key's default.
 */
#include "app/ui/UnitCountDamagedPopup.h"

#include <utility>

#include "app/model/CoreDataManager.h"

namespace tallowmere {

void showUnitCountDamagedPopup(PresenterOwner owner) {
  auto& texts = CoreDataManager::shared();
  showSubmitFailurePopup(std::move(owner), texts.localizedText("Error", "Error"),
                         texts.localizedText("EquipmentCountDamaged",
                                             "The service's answer gave a count of units that "
                                             "can't be right. The units it sent are shown."));
}

}  // namespace tallowmere
