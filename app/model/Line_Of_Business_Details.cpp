/*
 * Describes the line-of-business entity with lobCode as its unique attribute, inserts one row per
 * add call with a save each time, and fetches every row.
 */
#include "app/model/Line_Of_Business_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Line_Of_Business_Details::entityDescription() {
  return {entityName, {TM_LINE_OF_BUSINESS_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}, {"lobCode"}};
}

bool Line_Of_Business_Details::add(const std::string& lobCode, const std::string& lobDescription,
                                   platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<Line_Of_Business_Details>(
      context, entityName, "Error in adding line of business", [&](Line_Of_Business_Details& row) {
        row.setLobCode(lobCode);
        row.setLobDescription(lobDescription);
        // The row's date is the time of insertion on the device, not a value from the server.
        row.setCreatedOn(entity::now());
      });
}

std::vector<Line_Of_Business_Details> Line_Of_Business_Details::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Line_Of_Business_Details>(context,
                                                 "Error in fetching line of business list");
}

}  // namespace tallowmere
