/*
 * Builds the Service_Center model description from its attribute list and runs its one query, an
 * exact company match through the shared fetch helper.
 */
#include "app/model/Service_Center.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Service_Center::entityDescription() {
  return {entityName, {TM_SERVICE_CENTER_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

std::vector<Service_Center> Service_Center::fetchByCompany(
    const std::string& company, platform::store::ManagedObjectContext& context) {
  // The company text fills %@ with ==, so matching is exact, not CONTAINS.
  return entity::fetch<Service_Center>(context, "Error in fetching ServiceCenter list",
                                       "company == %@", {company});
}

}  // namespace tallowmere
