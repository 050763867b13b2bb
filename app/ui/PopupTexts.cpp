/*
 * Builds the OK title from the localized store text, with each word capitalized.
 */
#include "app/ui/PopupTexts.h"

#include "app/model/CoreDataManager.h"
#include "platform/text/Capitalized.h"

namespace tallowmere {

std::string capitalizedOkTitle() {
  return platform::text::capitalized(CoreDataManager::shared().localizedText("OK", "Ok"));
}

}  // namespace tallowmere
