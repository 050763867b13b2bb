/*
 * Declares the customer-unit entity: its attribute list, generated accessors and the static
 * operations that add, fetch and update the signed-in user's rows.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/EquipmentByCustDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// Each entry names an attribute, its setter and its store type, and expands into both the entity
// description and the accessors. configurationCodes holds the codes joined with "," and isOffline
// is text. These two, customerId, userId and createdOn have no counterpart in the server's
// equipment record.
#define TM_CUSTOMER_UNIT_DETAILS_ATTRIBUTES(X)         \
  X(customerId, setCustomerId, Text)                   \
  X(unitNo, setUnitNo, Text)                           \
  X(serialNo, setSerialNo, Text)                       \
  X(barcodeNo, setBarcodeNo, Text)                     \
  X(physicalStatus, setPhysicalStatus, Text)           \
  X(status, setStatus, Text)                           \
  X(manufacturer, setManufacturer, Text)               \
  X(manufacturerDesc, setManufacturerDesc, Text)       \
  X(equipmentType, setEquipmentType, Text)             \
  X(modelCode, setModelCode, Text)                     \
  X(modelDesc, setModelDesc, Text)                     \
  X(productCategory, setProductCategory, Text)         \
  X(productCategoryDesc, setProductCategoryDesc, Text) \
  X(parentUnit, setParentUnit, Text)                   \
  X(isTradeUnit, setIsTradeUnit, Text)                 \
  X(oldUnitNo, setOldUnitNo, Text)                     \
  X(rcCustomer, setRcCustomer, Text)                   \
  X(rentalNo, setRentalNo, Text)                       \
  X(rcStatus, setRcStatus, Text)                       \
  X(lineStatus, setLineStatus, Text)                   \
  X(thumbnail, setThumbnail, Text)                     \
  X(configurationCodes, setConfigurationCodes, Text)   \
  X(isOffline, setIsOffline, Text)                     \
  X(userId, setUserId, Text)                           \
  X(createdOn, setCreatedOn, Date)

// A customer's units, per user, with their offline mark and configuration codes.
class Customer_Unit_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  // Must equal the name the inserted object reports, or add returns false without saving.
  static constexpr const char* entityName = "Customer_Unit_Details";
  // The screen that every error-log entry of this entity names.
  static constexpr const char* logScreen = "Customer_Unit_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_CUSTOMER_UNIT_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const EquipmentByCustDetails::EquipmentInfo& unit, const std::string& customerId,
                  platform::store::ManagedObjectContext& context);
  // Units whose customerId contains the given text, not only equals it.
  static std::vector<Customer_Unit_Details> fetchByCustomer(
      const std::string& customerId, platform::store::ManagedObjectContext& context);
  // Rows whose customer and unit both match exactly. add never checks for an existing row, so the
  // list can hold several rows when the same unit was added more than once.
  static std::vector<Customer_Unit_Details> fetchByCustomerAndUnit(
      const std::string& customerId, const std::string& unitNo,
      platform::store::ManagedObjectContext& context);
  // Rows of the unit with this exact offline mark, whatever their customer.
  static std::vector<Customer_Unit_Details> fetchOfflineUnit(
      const std::string& unitNo, const std::string& isOffline,
      platform::store::ManagedObjectContext& context);
  // The signed-in user's first row of the unit.
  static bool updateConfigurationCodes(const std::string& unitNo,
                                       const std::vector<std::string>& codes,
                                       platform::store::ManagedObjectContext& context);
  // Gives the first row of this unit and customer the offline mark; false when no row matches or
  // the save fails.
  static bool updateOffline(const std::string& unitNo, const std::string& customerId,
                            const std::string& isOffline,
                            platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
