/*
 * Builds the cycle-count entity's description and reads all of its rows.
 */
#include "app/model/Cycle_Count_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Cycle_Count_Details::entityDescription() {
  return {entityName, {TM_CYCLE_COUNT_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

std::vector<Cycle_Count_Details> Cycle_Count_Details::fetchList(
    platform::store::ManagedObjectContext& context) {
  // No predicate, so every stored row comes back, whichever user stored it.
  return entity::fetch<Cycle_Count_Details>(context, "Error in fetching Cycle Count Details list");
}

}  // namespace tallowmere
