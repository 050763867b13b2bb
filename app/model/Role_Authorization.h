#pragma once

#include <vector>

#include "app/model/RoleAuthorizationItem.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

#define TM_ROLE_AUTHORIZATION_ATTRIBUTES(X)            \
  X(roleMenuId, setRoleMenuId, Int32)                  \
  X(authorize, setAuthorize, Bool)                     \
  X(roleMenuCode, setRoleMenuCode, Text)               \
  X(roleMenuDescription, setRoleMenuDescription, Text) \
  X(parentId, setParentId, Int32)

// The role's menu and activity rights, replaced at each sign-in.
class Role_Authorization : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Role_Authorization";
  static constexpr const char* logScreen = "Role_Authorization";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_ROLE_AUTHORIZATION_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // An empty row of no context: every field absent.
  static Role_Authorization detached();
  static bool add(const RoleAuthorizationItem& item,
                  platform::store::ManagedObjectContext& context);
  static std::vector<Role_Authorization> fetchList(platform::store::ManagedObjectContext& context);
  // Deletes row by row, saving after each; always true.
  static bool deleteAll(platform::store::ManagedObjectContext& context);
  static void replaceList(const std::vector<RoleAuthorizationItem>& list,
                          platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
