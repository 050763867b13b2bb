/*
 * Keeps customer records in the local store, one row per customer and signed-in user. add copies
 * nine text fields of a look-up record into a new row, stamps it with the current user id and
 * time, and saves. The fetch and update methods all filter on userId == currentUserId(), so each
 * user reaches only rows stamped with their own id ("0" when nobody is signed in).
 */
#include "app/model/Customer_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Customer_Details::entityDescription() {
  return {entityName, {TM_CUSTOMER_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Customer_Details::add(const AutoCustNameDetails::CustomerInfo& result,
                           platform::store::ManagedObjectContext& context) {
  using Info = AutoCustNameDetails::CustomerInfo;
  // Built once. Each attribute name must match an entry of TM_CUSTOMER_DETAILS_ATTRIBUTES; userId
  // and createdOn are not in the record and are set after the copy.
  static const entity::TextField<Info> texts[] = {
      {"customerId", &Info::customerId}, {"customerName", &Info::customerName},
      {"thumbnail", &Info::thumbnail},   {"addressCode", &Info::addressCode},
      {"address1", &Info::address1},     {"city", &Info::city},
      {"zipcode", &Info::zipcode},       {"state", &Info::state},
      {"isOffline", &Info::isOffline},
  };
  return entity::insertAndSave<Customer_Details>(
      context, entityName, "Error in adding customer", [&](Customer_Details& row) {
        entity::copyTexts(row.managedObject(), result, texts);
        row.setUserId(entity::currentUserId());
        row.setCreatedOn(entity::now());
      });
}

std::vector<Customer_Details> Customer_Details::fetchOfflineList(
    const std::string& isOffline, const std::string& customerId,
    platform::store::ManagedObjectContext& context) {
  // isOffline must match exactly, while customerId only has to contain the given text, so "C1"
  // also returns "C10".
  return entity::fetch<Customer_Details>(
      context, "Error in fetching offline customer list",
      "isOffline == %@ AND customerId CONTAINS[cd] %@ AND userId == %@",
      {isOffline, customerId, entity::currentUserId()});
}

std::vector<Customer_Details> Customer_Details::search(
    const std::string& text, platform::store::ManagedObjectContext& context) {
  return entity::fetch<Customer_Details>(
      context, "Error in fetching customer list with customer name",
      "(customerId CONTAINS[cd] %@ OR customerName CONTAINS[cd] %@) AND userId == %@",
      {text, text, entity::currentUserId()});
}

bool Customer_Details::updateOffline(const std::string& customerName, const std::string& isOffline,
                                     platform::store::ManagedObjectContext& context) {
  // Only the first match in store order changes; with no match it returns false and nothing is
  // logged.
  return entity::updateFirst<Customer_Details>(
      context, "Error in fetching UnitDetails", "Error in updating UnitDetails",
      "customerName == %@ AND userId == %@", {customerName, entity::currentUserId()},
      [&](Customer_Details& row) { row.setIsOffline(isOffline); });
}

}  // namespace tallowmere
