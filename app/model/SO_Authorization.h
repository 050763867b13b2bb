/*
 * Declares the stored entity that holds service-order activity rights per company. Its attributes
 * are listed once in a macro, and that list is expanded into optional-valued getters and setters.
 * Static members add a row from a SOAuthorizationDetails record, fetch the rows, delete them or
 * replace the whole set.
 */
#pragma once

#include <vector>

#include "app/model/SOAuthorizationDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// Each entry is X(name, setterName, kind); the same list feeds the accessors below, so an
// attribute added here gets its getter and setter with no other change.
#define TM_SO_AUTHORIZATION_ATTRIBUTES(X) \
  X(company, setCompany, Text)            \
  X(activityName, setActivityName, Text)  \
  X(activityNo, setActivityNo, Int32)     \
  X(isAuthorized, setIsAuthorized, Bool)

// Service-order activity rights per company, replaced at each sign-in.
class SO_Authorization : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "SO_Authorization";
  static constexpr const char* logScreen = "SO_Authorization";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  // Getters return an empty optional when the attribute is unset; passing an empty optional to a
  // setter stores std::monostate, which clears the value.
  TM_SO_AUTHORIZATION_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const SOAuthorizationDetails::SOAuthorizationInfo& info,
                  platform::store::ManagedObjectContext& context);
  static std::vector<SO_Authorization> fetchList(platform::store::ManagedObjectContext& context);
  // Deletes row by row, saving after each; always true.
  static bool deleteAll(platform::store::ManagedObjectContext& context);
  static void replaceList(const std::vector<SOAuthorizationDetails::SOAuthorizationInfo>& list,
                          platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
