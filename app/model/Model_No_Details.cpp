/*
 * Describes the equipment-model entity with no unique attribute and searches it by a substring of
 * modelName through a store predicate.
 */
#include "app/model/Model_No_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Model_No_Details::entityDescription() {
  return {entityName, {TM_MODEL_NO_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

std::vector<Model_No_Details> Model_No_Details::searchByModelName(
    const std::string& text, platform::store::ManagedObjectContext& context) {
  // The text goes in as the predicate's argument rather than being spliced into the format string.
  return entity::fetch<Model_No_Details>(context, "Error in fetching customer list with model name",
                                         "modelName CONTAINS[cd] %@", {text});
}

}  // namespace tallowmere
