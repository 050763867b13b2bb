#pragma once

#include <string_view>
#include <vector>

#include "app/model/LocalizationDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

#define TM_LOCALIZATION_DATA_ATTRIBUTES(X) \
  X(resourceKey, setResourceKey, Text)     \
  X(resourceValue, setResourceValue, Text) \
  X(createdOn, setCreatedOn, Date)         \
  X(modifiedOn, setModifiedOn, Date)

// The texts of the language pack last synchronised, one row per resource key (unique, so a
// newer pack replaces older values).
class Localization_Data : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Localization_Data";
  static constexpr const char* logScreen = "Localization_Data";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_LOCALIZATION_DATA_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // Inserts one text, its two dates parsed (absent when they don't parse), and saves.
  static bool add(const LocalizationDetails::LocalizationInfo& info,
                  platform::store::ManagedObjectContext& context);
  static std::vector<Localization_Data> fetchList(platform::store::ManagedObjectContext& context);
  static std::vector<Localization_Data> fetchByKey(std::string_view key,
                                                   platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
