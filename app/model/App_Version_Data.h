/*
 * Declares the App_Version_Data store entity. Its seven attributes are listed once in a macro that
 * expands into both the entity description and the typed accessors.
 */
#pragma once

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"

namespace tallowmere {

// Every attribute here is Text, even appVersionId and isActive, which AppVersionInfo holds as an
// int64 and a bool.
#define TM_APP_VERSION_DATA_ATTRIBUTES(X)    \
  X(appDownloadURL, setAppDownloadURL, Text) \
  X(appPlatform, setAppPlatform, Text)       \
  X(appVersionId, setAppVersionId, Text)     \
  X(buildNo, setBuildNo, Text)               \
  X(isActive, setIsActive, Text)             \
  X(updateDate, setUpdateDate, Text)         \
  X(versionId, setVersionId, Text)

// App version records; declared by the model, filled and read by nothing.
class App_Version_Data : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "App_Version_Data";
  static constexpr const char* logScreen = "App_Version_Data";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_APP_VERSION_DATA_ATTRIBUTES(TM_ENTITY_ACCESSORS)
};

}  // namespace tallowmere
