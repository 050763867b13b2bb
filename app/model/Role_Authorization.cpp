/*
 * Keeps the role's menu rights as rows of the entity store. add writes one item and saves it, and
 * fetchList reads every row. deleteAll removes the rows one by one, and replaceList hands a whole
 * new list to the shared entity helper. detached builds a row bound to no context, for use outside
 * the store.
 */
#include "app/model/Role_Authorization.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

Role_Authorization Role_Authorization::detached() {
  // The description is built once, on the first call, and shared by every detached row after that.
  static const platform::store::EntityDescription entity = entityDescription();
  // An empty weak pointer means no context owns the row, and an empty value list leaves every
  // attribute unset.
  return Role_Authorization(std::make_shared<platform::store::ManagedObject>(
      std::make_shared<platform::store::ObjectIdentity>(entity),
      std::weak_ptr<platform::store::ManagedObjectContext>{},
      std::vector<platform::store::AttributeValue>{}));
}

platform::store::EntityDescription Role_Authorization::entityDescription() {
  return {entityName, {TM_ROLE_AUTHORIZATION_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Role_Authorization::add(const RoleAuthorizationItem& item,
                             platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<Role_Authorization>(
      context, entityName, "Error in adding role management item", [&](Role_Authorization& row) {
        row.setRoleMenuId(item.roleMenuId);
        row.setAuthorize(item.authorize);
        row.setRoleMenuCode(item.roleMenuCode);
        row.setRoleMenuDescription(item.roleMenuDescription);
        row.setParentId(item.parentId);
      });
}

std::vector<Role_Authorization> Role_Authorization::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Role_Authorization>(context, "Error in fetching role management item");
}

bool Role_Authorization::deleteAll(platform::store::ManagedObjectContext& context) {
  // The rows are fetched first, then each is deleted and saved; any failure stays inside the
  // helper and never reaches the return value.
  entity::deleteEachSaving(context, fetchList(context), "Error in deleting role management item");
  return true;
}

void Role_Authorization::replaceList(const std::vector<RoleAuthorizationItem>& list,
                                     platform::store::ManagedObjectContext& context) {
  entity::replaceList<Role_Authorization>(list, context);
}

}  // namespace tallowmere
