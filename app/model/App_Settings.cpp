/*
 * Keeps one exportMedia flag per user id. add inserts and saves a row, fetchByUser finds rows by
 * userId, and deleteRow removes what fetchByUser finds.
 */
#include "app/model/App_Settings.h"

#include "app/model/EntityOperations.h"
#include "app/model/StoreConstants.h"

namespace tallowmere {

platform::store::EntityDescription App_Settings::entityDescription() {
  return {entityName, {TM_APP_SETTINGS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

platform::store::FetchRequest App_Settings::fetchRequest() {
  // The entity name comes from StoreConstants, the same constant that add and fetchByUser use.
  return platform::store::FetchRequest(std::string(appSettingsEntityName));
}

bool App_Settings::add(bool exportMedia, const std::string& userId,
                       platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<App_Settings>(
      context, appSettingsEntityName, "Error in adding app settings", [&](App_Settings& row) {
        row.setExportMedia(exportMedia);
        row.setUserId(userId);
      });
}

std::optional<App_Settings> App_Settings::fetchByUser(
    const std::string& userId, platform::store::ManagedObjectContext& context) {
  // userId is bound to %@ as an argument, so its text is matched as a value and never read as
  // predicate syntax.
  auto rows = entity::fetchObjects(context, appSettingsEntityName, logScreen,
                                   "Error in fetching App Settings", "userId == %@", {userId});
  // A failed fetch gives no rows, so both a failure and no match return nullopt. With duplicate
  // rows for one user, only the first is returned.
  if (!rows || rows->empty()) return std::nullopt;
  return App_Settings(rows->front());
}

bool App_Settings::deleteRow(const std::string& userId,
                             platform::store::ManagedObjectContext& context) {
  auto row = fetchByUser(userId, context);
  if (!row) return false;
  // Only that one row is deleted; any other row with the same userId stays.
  context.deleteObject(row->managedObject());
  return entity::saveLogged(context, logScreen, "Error in deleting App Setting");
}

}  // namespace tallowmere
