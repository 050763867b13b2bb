/*
 * Declares the stored unit entity that search results are kept in per user, with an offline mark
 * and configuration codes. Its attributes are listed once and expanded into optional-valued
 * accessors and into the model description. Static members add a row from an auto-lookup result,
 * run user-scoped searches and update one unit's codes or mark.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/AutoLookupDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// All attributes are Text except createdOn; configurationCodes holds the whole code list as one
// text, and isOffline is a text mark compared exactly.
#define TM_UNIT_DETAILS_ATTRIBUTES(X)                \
  X(unitNo, setUnitNo, Text)                         \
  X(serialNo, setSerialNo, Text)                     \
  X(barcodeNo, setBarcodeNo, Text)                   \
  X(manufacturer, setManufacturer, Text)             \
  X(manufacturerDesc, setManufacturerDesc, Text)     \
  X(modelCode, setModelCode, Text)                   \
  X(modelDesc, setModelDesc, Text)                   \
  X(physicalStatus, setPhysicalStatus, Text)         \
  X(status, setStatus, Text)                         \
  X(thumbnail, setThumbnail, Text)                   \
  X(configurationCodes, setConfigurationCodes, Text) \
  X(isOffline, setIsOffline, Text)                   \
  X(userId, setUserId, Text)                         \
  X(createdOn, setCreatedOn, Date)

// Units found by search, per user, with their offline mark and configuration codes.
class Unit_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  // Must equal unitDetailsEntityName, the name add inserts under, or inserted rows and fetched
  // rows would be different entities.
  static constexpr const char* entityName = "Unit_Details";
  static constexpr const char* logScreen = "Unit_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  // Getters return an empty optional when the attribute is unset; an empty optional passed to a
  // setter clears it.
  TM_UNIT_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const AutoUnitNoDetails::EquipmentInfo& result,
                  platform::store::ManagedObjectContext& context);
  // The user's units with the mark; with a unit number, those whose number contains it.
  static std::vector<Unit_Details> fetchOfflineList(const std::string& isOffline,
                                                    const std::string& unitNo,
                                                    platform::store::ManagedObjectContext& context);
  // The signed-in user's units whose number contains the text, ignoring case and diacritics.
  static std::vector<Unit_Details> searchByUnitNo(const std::string& text,
                                                  platform::store::ManagedObjectContext& context);
  // The same search on the serial number.
  static std::vector<Unit_Details> searchBySerialNo(const std::string& text,
                                                    platform::store::ManagedObjectContext& context);
  // Replaces the code list on the signed-in user's first row with that exact unit number.
  static bool updateConfigurationCodes(const std::string& unitNo,
                                       const std::vector<std::string>& codes,
                                       platform::store::ManagedObjectContext& context);
  // The signed-in user's first row of the unit.
  static bool updateOffline(const std::string& unitNo, const std::string& isOffline,
                            platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
