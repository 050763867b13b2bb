#pragma once

#include <optional>
#include <string>

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

#define TM_APP_SETTINGS_ATTRIBUTES(X)  \
  X(exportMedia, setExportMedia, Bool) \
  X(userId, setUserId, Text)

// Per-user app settings: whether media taken in the app also go to the photo gallery.
class App_Settings : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "App_Settings";
  static constexpr const char* logScreen = "App_Settings";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest();

  TM_APP_SETTINGS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(bool exportMedia, const std::string& userId,
                  platform::store::ManagedObjectContext& context);
  // The first row of the user, or none.
  static std::optional<App_Settings> fetchByUser(const std::string& userId,
                                                 platform::store::ManagedObjectContext& context);
  // Deletes the row fetchByUser finds and saves: the save's result; false when there is none.
  static bool deleteRow(const std::string& userId, platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
