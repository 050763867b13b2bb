/*
 * Declares the stored line-of-business entity, its attributes listed once in a macro that serves
 * both the store description and the accessors, together with add and fetchList.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// createdOn never comes from the server; add stamps it with the insertion time.
#define TM_LINE_OF_BUSINESS_DETAILS_ATTRIBUTES(X) \
  X(lobCode, setLobCode, Text)                    \
  X(lobDescription, setLobDescription, Text)      \
  X(createdOn, setCreatedOn, Date)

// Lines of business for the add-equipment form; `lobCode` is unique, so a newer answer
// replaces a code's description.
class Line_Of_Business_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Line_Of_Business_Details";
  static constexpr const char* logScreen = "Line_Of_Business_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  // Expands to one getter and one setter per macro entry, such as lobCode and setLobCode.
  TM_LINE_OF_BUSINESS_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const std::string& lobCode, const std::string& lobDescription,
                  platform::store::ManagedObjectContext& context);
  static std::vector<Line_Of_Business_Details> fetchList(
      platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
