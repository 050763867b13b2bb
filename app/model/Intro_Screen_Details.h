/*
 * Declares the stored tutorial-page entity, its attributes listed once in a macro.
 */
#pragma once

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"

namespace tallowmere {

// Expanded with TM_ENTITY_ATTRIBUTE in entityDescription and with TM_ENTITY_ACCESSORS in the
// class, so adding a line here changes the store attributes and the accessors together; imageData
// is the only Binary attribute.
#define TM_INTRO_SCREEN_DETAILS_ATTRIBUTES(X) \
  X(introId, setIntroId, Int32)               \
  X(sortOrder, setSortOrder, Int32)           \
  X(desc, setDesc, Text)                      \
  X(imageData, setImageData, Binary)          \
  X(imageUrl, setImageUrl, Text)

// Tutorial pages; declared by the model, filled and read by nothing.
class Intro_Screen_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Intro_Screen_Details";
  static constexpr const char* logScreen = "Intro_Screen_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_INTRO_SCREEN_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)
};

}  // namespace tallowmere
