/*
 * Builds the Company entity description and fetches every Company row, logging when the fetch
 * fails.
 */
#include "app/model/Company.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Company::entityDescription() {
  return {entityName, {TM_COMPANY_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

std::vector<Company> Company::fetchList(platform::store::ManagedObjectContext& context) {
  return entity::fetch<Company>(context, "Error in fetch company list");
}

}  // namespace tallowmere
