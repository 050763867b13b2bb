#pragma once

#include <string>
#include <vector>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

#define TM_UNIT_CONFIGURATION_DETAILS_ATTRIBUTES(X)    \
  X(baseUnit, setBaseUnit, Text)                       \
  X(oldParentUnit, setOldParentUnit, Text)             \
  X(unitNo, setUnitNo, Text)                           \
  X(configurationCode, setConfigurationCode, Text)     \
  X(modelCode, setModelCode, Text)                     \
  X(modelDesc, setModelDesc, Text)                     \
  X(serialNo, setSerialNo, Text)                       \
  X(equipmentType, setEquipmentType, Text)             \
  X(desc, setDesc, Text)                               \
  X(productCategory, setProductCategory, Text)         \
  X(productCategoryDesc, setProductCategoryDesc, Text) \
  X(manufacturer, setManufacturer, Text)               \
  X(manufacturerDesc, setManufacturerDesc, Text)       \
  X(physicalStatus, setPhysicalStatus, Text)           \
  X(status, setStatus, Text)                           \
  X(parentUnit, setParentUnit, Text)                   \
  X(company, setCompany, Text)                         \
  X(fleetStatus, setFleetStatus, Text)                 \
  X(customerCode, setCustomerCode, Text)               \
  X(customerName, setCustomerName, Text)               \
  X(customerAddress, setCustomerAddress, Text)         \
  X(customerPhone, setCustomerPhone, Text)             \
  X(isTradeUnit, setIsTradeUnit, Text)                 \
  X(oldUnitNo, setOldUnitNo, Text)                     \
  X(rentReady, setRentReady, Text)                     \
  X(userId, setUserId, Text)                           \
  X(createdOn, setCreatedOn, Date)

// Offline copies of the configuration rows of every unit made available offline, per user.
class Unit_Configuration_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Unit_Configuration_Details";
  static constexpr const char* logScreen = "Unit_Configuration_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_UNIT_CONFIGURATION_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // The row as a configuration record, stamped now: the texts a kept unit shows (the
  // description, product category code, status, parent, trade-in mark and old unit are not read).
  EquipmentByUnitDetails::ConfigurationInfo configurationInfo() const;

  static bool add(const EquipmentByUnitDetails::ConfigurationInfo& row,
                  platform::store::ManagedObjectContext& context);
  // Every user's rows.
  static std::vector<Unit_Configuration_Details> fetchList(
      platform::store::ManagedObjectContext& context);
  // The user's rows coded with any of the codes stored on the unit's first row.
  static std::vector<Unit_Configuration_Details> fetchConfiguration(
      const std::string& unitNo, platform::store::ManagedObjectContext& context);
  static std::vector<Unit_Configuration_Details> fetchConfigurationForUnit(
      const std::string& unitNo, platform::store::ManagedObjectContext& context);
  static std::vector<Unit_Configuration_Details> fetchByConfigurationCodes(
      const std::vector<std::string>& codes, platform::store::ManagedObjectContext& context);
  // Deletes row by row, saving after each; stops with false at the first failed save.
  static bool deleteAll(platform::store::ManagedObjectContext& context);
  // Deletes the first row whose unit number is the text exactly; false when none is.
  static bool deleteRow(const std::string& unitNo, platform::store::ManagedObjectContext& context);

  // The same three for the signed-in user's rows only.
  static std::vector<Unit_Configuration_Details> fetchUserList(
      platform::store::ManagedObjectContext& context);
  static bool deleteAllOfUser(platform::store::ManagedObjectContext& context);
  static bool deleteRowOfUser(const std::string& unitNo,
                              platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
