/*
 * Declares the stored side-menu entity beside the plain MenuItem it is filled from, with its
 * attributes in one macro expanded both for the store description and for the accessors.
 */
#pragma once

#include <vector>

#include "app/model/MenuItem.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// Adding an attribute here adds its store attribute, getter and setter at once; Menu_Item.cpp's
// add must then copy it as well.
#define TM_MENU_ITEM_ATTRIBUTES(X)     \
  X(type, setType, Text)               \
  X(title, setTitle, Text)             \
  X(activeImage, setActiveImage, Text) \
  X(inactiveImage, setInactiveImage, Text)

// The side-menu entries sent at sign-in; `type` is the entry's code "0" to "8".
class Menu_Item : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Menu_Item";
  static constexpr const char* logScreen = "Menu_Item";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_MENU_ITEM_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const MenuItem& item, platform::store::ManagedObjectContext& context);
  static std::vector<Menu_Item> fetchList(platform::store::ManagedObjectContext& context);
  // Deletes every row, then saves once; always true.
  static bool deleteAll(platform::store::ManagedObjectContext& context);
  // Takes already parsed entries and swaps the stored set for them through entity::replaceList.
  static void replaceList(const std::vector<MenuItem>& list,
                          platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
