/*
 * Stores the user's service-order rights as rows of the entity store, in the same way as the role
 * rights. add writes and saves one row, and fetchList reads them all. deleteAll deletes and saves
 * row by row, and replaceList swaps in a new list through the shared helper.
 */
#include "app/model/SO_Authorization.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription SO_Authorization::entityDescription() {
  return {entityName, {TM_SO_AUTHORIZATION_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool SO_Authorization::add(const SOAuthorizationDetails::SOAuthorizationInfo& info,
                           platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<SO_Authorization>(
      context, entityName, "Error in adding SO Authorization", [&](SO_Authorization& row) {
        row.setCompany(info.company);
        row.setActivityName(info.activityName);
        // activityNo arrives as a 64-bit integer but is stored in 32 bits, so it is narrowed by
        // clampedInt32, which is given the screen and field name.
        row.setActivityNo(entity::clampedInt32(info.activityNo, logScreen, "activityNo"));
        row.setIsAuthorized(info.isAuthorized);
      });
}

std::vector<SO_Authorization> SO_Authorization::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<SO_Authorization>(context, "Error in fetching SO Authorization list");
}

bool SO_Authorization::deleteAll(platform::store::ManagedObjectContext& context) {
  entity::deleteEachSaving(context, fetchList(context), "Error in deleting SO Authorization");
  // Always true, whatever the deletes did.
  return true;
}

void SO_Authorization::replaceList(
    const std::vector<SOAuthorizationDetails::SOAuthorizationInfo>& list,
    platform::store::ManagedObjectContext& context) {
  entity::replaceList<SO_Authorization>(list, context);
}

}  // namespace tallowmere
