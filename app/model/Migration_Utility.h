/*
 * Declares the install-record entity, with its text attributes listed once in a macro, and the
 * add, fetch and update calls that Migration_Utility.cpp implements over the shared entity
 * helpers.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/MigrationInfo.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// Every attribute, the flags included, is Text, so the flags hold the marks that flagText writes
// rather than booleans.
#define TM_MIGRATION_UTILITY_ATTRIBUTES(X)       \
  X(appVersion, setAppVersion, Text)             \
  X(buildVersion, setBuildVersion, Text)         \
  X(isNewInstall, setIsNewInstall, Text)         \
  X(isAppUpdated, setIsAppUpdated, Text)         \
  X(baseUrl, setBaseUrl, Text)                   \
  X(isBaseUrlUpdated, setIsBaseUrlUpdated, Text) \
  X(tenantCode, setTenantCode, Text)             \
  X(isTenantCodeUpdated, setIsTenantCodeUpdated, Text)

// The one record of the installed version, build, service URL and tenant code.
class Migration_Utility : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Migration_Utility";
  static constexpr const char* logScreen = "Tallowmere.Migration_Utility";
  static platform::store::EntityDescription entityDescription();
  // A request for every row of this entity; no predicate is set here.
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_MIGRATION_UTILITY_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const MigrationInfo& info, platform::store::ManagedObjectContext& context);
  // Returns every row; the entity description names no unique attribute, so each add inserts
  // another row while the updates change only the first.
  static std::vector<Migration_Utility> fetchList(platform::store::ManagedObjectContext& context);
  // Each update changes the first row and saves; false when there is no row.
  static bool updateBaseUrl(bool isUpdated, const std::string& baseUrl,
                            platform::store::ManagedObjectContext& context);
  static bool updateTenantCode(bool isUpdated, const std::string& tenantCode,
                               platform::store::ManagedObjectContext& context);
  static bool updateAppVersion(bool isNewInstall, const std::string& appVersion,
                               const std::string& buildVersion,
                               platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
