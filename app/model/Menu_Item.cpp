/*
 * Stores side-menu entries. add copies a MenuItem's four strings into a new row and saves, and
 * fetchList reads all rows. deleteAll and replaceList clear or swap the whole set through the
 * shared entity helpers.
 */
#include "app/model/Menu_Item.h"

#include "app/model/EntityOperations.h"
#include "app/model/StoreConstants.h"

namespace tallowmere {

platform::store::EntityDescription Menu_Item::entityDescription() {
  return {entityName, {TM_MENU_ITEM_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Menu_Item::add(const MenuItem& item, platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<Menu_Item>(context, menuItemEntityName, "Error in adding Menu item",
                                          [&](Menu_Item& row) {
                                            row.setType(item.type);
                                            row.setTitle(item.title);
                                            row.setActiveImage(item.activeImage);
                                            row.setInactiveImage(item.inactiveImage);
                                          });
}

std::vector<Menu_Item> Menu_Item::fetchList(platform::store::ManagedObjectContext& context) {
  return entity::fetch<Menu_Item>(context, "Error in fetching Menu item");
}

bool Menu_Item::deleteAll(platform::store::ManagedObjectContext& context) {
  // Deletes every fetched row before a single save, so one save covers all deletions; a failed
  // save is only logged under logScreen and does not change the result.
  for (const auto& row : fetchList(context)) context.deleteObject(row.managedObject());
  entity::saveLogged(context, logScreen, "Error in deleting Menu item");
  return true;
}

void Menu_Item::replaceList(const std::vector<MenuItem>& list,
                            platform::store::ManagedObjectContext& context) {
  entity::replaceList<Menu_Item>(list, context);
}

}  // namespace tallowmere
