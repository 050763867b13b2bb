/*
 * Keeps the install record. add inserts one row from a MigrationInfo by copying its eight strings
 * through a name-to-member table. Each update method finds the first row through
 * entity::updateFirst, rewrites a flag and its value, and saves. Booleans are stored as text
 * through entity::flagText, alongside the string marks that MigrationInfo carries.
 */
#include "app/model/Migration_Utility.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Migration_Utility::entityDescription() {
  return {entityName, {TM_MIGRATION_UTILITY_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Migration_Utility::add(const MigrationInfo& info,
                            platform::store::ManagedObjectContext& context) {
  // Each entry pairs a store attribute with the member copied into it, so the names must match the
  // macro's attributes; being static, the table is built once.
  static const entity::TextField<MigrationInfo> texts[] = {
      {"appVersion", &MigrationInfo::appVersion},
      {"buildVersion", &MigrationInfo::buildVersion},
      {"isNewInstall", &MigrationInfo::isNewInstall},
      {"isAppUpdated", &MigrationInfo::isAppUpdated},
      {"isBaseUrlUpdated", &MigrationInfo::isBaseUrlUpdated},
      {"baseUrl", &MigrationInfo::baseUrl},
      {"tenantCode", &MigrationInfo::tenantCode},
      {"isTenantCodeUpdated", &MigrationInfo::isTenantCodeUpdated},
  };
  return entity::insertAndSave<Migration_Utility>(
      context, entityName, "Error in adding migration utility item",
      [&](Migration_Utility& row) { entity::copyTexts(row.managedObject(), info, texts); });
}

std::vector<Migration_Utility> Migration_Utility::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Migration_Utility>(context, "Error in fetching migration item list:");
}

bool Migration_Utility::updateBaseUrl(bool isUpdated, const std::string& baseUrl,
                                      platform::store::ManagedObjectContext& context) {
  // The nullptr and the empty list stand where fetch calls pass a predicate and its arguments, so
  // the row changed is the first of all rows.
  return entity::updateFirst<Migration_Utility>(
      context, "Error in fetching migration detail for update base url detail",
      "Error in updating migration app detail", nullptr, {}, [&](Migration_Utility& row) {
        row.setIsBaseUrlUpdated(entity::flagText(isUpdated));
        row.setBaseUrl(baseUrl);
      });
}

bool Migration_Utility::updateTenantCode(bool isUpdated, const std::string& tenantCode,
                                         platform::store::ManagedObjectContext& context) {
  return entity::updateFirst<Migration_Utility>(
      context, "Error in fetching migration detail",
      "Error in updating migration app tenant detail", nullptr, {}, [&](Migration_Utility& row) {
        row.setIsTenantCodeUpdated(entity::flagText(isUpdated));
        row.setTenantCode(tenantCode);
      });
}

bool Migration_Utility::updateAppVersion(bool isNewInstall, const std::string& appVersion,
                                         const std::string& buildVersion,
                                         platform::store::ManagedObjectContext& context) {
  return entity::updateFirst<Migration_Utility>(
      context, "Error in fetching migration detail", "Error in updating migration app detail",
      nullptr, {}, [&](Migration_Utility& row) {
        // isAppUpdated is not touched here; it keeps the value that add stored.
        row.setIsNewInstall(entity::flagText(isNewInstall));
        row.setAppVersion(appVersion);
        row.setBuildVersion(buildVersion);
      });
}

}  // namespace tallowmere
