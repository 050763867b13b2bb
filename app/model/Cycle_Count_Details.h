/*
 * Declares the cycle-count entity, whose attributes follow the fields of
 * CycleCountEquipmentDetails::EquipmentDetails plus createdOn.
 */
#pragma once

#include <vector>

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// Unlike the customer entities, this list has no userId, so rows are not tied to a user. Every
// value is text except the createdOn date.
#define TM_CYCLE_COUNT_DETAILS_ATTRIBUTES(X)     \
  X(serialNo, setSerialNo, Text)                 \
  X(rfidNo, setRfidNo, Text)                     \
  X(unitNo, setUnitNo, Text)                     \
  X(physicalStatus, setPhysicalStatus, Text)     \
  X(status, setStatus, Text)                     \
  X(manufacturer, setManufacturer, Text)         \
  X(manufacturerDesc, setManufacturerDesc, Text) \
  X(modelCode, setModelCode, Text)               \
  X(modelDesc, setModelDesc, Text)               \
  X(thumbnail, setThumbnail, Text)               \
  X(barcodeNo, setBarcodeNo, Text)               \
  X(ownerOffice, setOwnerOffice, Text)           \
  X(currentOffice, setCurrentOffice, Text)       \
  X(createdOn, setCreatedOn, Date)

// Cycle count units; read only, filled by nothing in the app.
class Cycle_Count_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  // Names the entity both in its description and in fetch requests.
  static constexpr const char* entityName = "Cycle_Count_Details";
  static constexpr const char* logScreen = "Cycle_Count_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  // Expands into a getter and a setter for each attribute in the list above.
  TM_CYCLE_COUNT_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static std::vector<Cycle_Count_Details> fetchList(platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
