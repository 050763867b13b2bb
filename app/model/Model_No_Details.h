/*
 * Declares the stored equipment-model entity, with its ten attributes kept in one macro that feeds
 * both the store description and the accessors, and a search by model name.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// lobCode and lobDescription are held on the row itself rather than looked up in
// Line_Of_Business_Details; createdOn is the only Date attribute.
#define TM_MODEL_NO_DETAILS_ATTRIBUTES(X)                      \
  X(modelID, setModelID, Text)                                 \
  X(modelName, setModelName, Text)                             \
  X(modelDesc, setModelDesc, Text)                             \
  X(manufacturerCode, setManufacturerCode, Text)               \
  X(manufacturerDescription, setManufacturerDescription, Text) \
  X(equipmentType, setEquipmentType, Text)                     \
  X(productCategory, setProductCategory, Text)                 \
  X(lobCode, setLobCode, Text)                                 \
  X(lobDescription, setLobDescription, Text)                   \
  X(createdOn, setCreatedOn, Date)

// Equipment models; read only, filled by nothing in the app.
class Model_No_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Model_No_Details";
  static constexpr const char* logScreen = "Model_No_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  // Expands to a getter and a setter per attribute, named as in the macro's first two columns.
  TM_MODEL_NO_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // Models whose name contains the text, case and accents ignored.
  static std::vector<Model_No_Details> searchByModelName(
      const std::string& text, platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
