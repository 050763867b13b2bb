/*
 * Builds the App_Version_Data entity description from its attribute list.
 */
#include "app/model/App_Version_Data.h"

namespace tallowmere {

platform::store::EntityDescription App_Version_Data::entityDescription() {
  return {entityName, {TM_APP_VERSION_DATA_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

}  // namespace tallowmere
