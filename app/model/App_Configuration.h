#pragma once

#include <functional>
#include <vector>

#include "app/model/AppConfigDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

#define TM_APP_CONFIGURATION_ATTRIBUTES(X)      \
  X(configurationId, setConfigurationId, Int32) \
  X(key, setKey, Text)                          \
  X(value, setValue, Text)                      \
  X(desc, setDesc, Text)                        \
  X(groupName, setGroupName, Text)              \
  X(createdOn, setCreatedOn, Text)              \
  X(createdBy, setCreatedBy, Text)              \
  X(modifiedOn, setModifiedOn, Text)            \
  X(modifiedBy, setModifiedBy, Text)            \
  X(tenantCode, setTenantCode, Text)            \
  X(enumData, setEnumData, Text)

// The server's configuration key/value pairs, replaced at each sign-in.
class App_Configuration : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "App_Configuration";
  static constexpr const char* logScreen = "App_Configuration";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_APP_CONFIGURATION_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // Inserts one row into `context` (a child of the main context) and runs saveContext on the
  // context's queue, waiting for it.
  static void add(const AppConfigDetails::AppConfigInfo& info,
                  platform::store::ManagedObjectContext& context);
  // Saves `context`; on success queues the main context's save on its own queue with
  // `completion`, on failure logs and calls `completion` with false.
  static void saveContext(platform::store::ManagedObjectContext& context,
                          std::function<void(bool)> completion);
  static std::vector<App_Configuration> fetchList(platform::store::ManagedObjectContext& context);
  // On the context's queue, waiting: the rows, or an empty list after logging.
  static void fetchListAndWait(
      platform::store::ManagedObjectContext& context,
      const std::function<void(std::vector<App_Configuration>)>& completion);
  // Deletes row by row, saving after each; always true.
  static bool deleteAll(platform::store::ManagedObjectContext& context);
  // Sign-in: a non-empty list replaces the rows, each row added through its own private child
  // context of `mainContext`; the rows reach the file when the queued main saves run.
  static void replaceList(const std::vector<AppConfigDetails::AppConfigInfo>& list,
                          platform::store::ManagedObjectContext& mainContext);
};

}  // namespace tallowmere
