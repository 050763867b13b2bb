/*
 * Stores and queries recent searches as rows of the entity store, with the attributes declared
 * once in the attribute macro for both the entity description and the accessors. add copies a
 * RecentSearchResult into a new row and saves it. The fetches read every row, or filter by offline
 * mark and signed-in user. updateOffline edits every matching row and then saves once.
 */
#include "app/model/Recent_Search_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription Recent_Search_Details::entityDescription() {
  // The same macro that declares the accessors lists the attributes here, so adding an attribute
  // to it adds both.
  return {entityName, {TM_RECENT_SEARCH_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Recent_Search_Details::add(const RecentSearchResult& result,
                                platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<Recent_Search_Details>(
      context, entityName, "Error in adding recent search", [&](Recent_Search_Details& row) {
        row.setUserId(result.userId);
        row.setUnitNo(result.unitNo);
        row.setCustomerId(result.customerId);
        // The kind is stored as its raw text, which recentSearchTypeFromRawValue turns back into a
        // kind.
        row.setSearchType(std::string(rawValue(result.recentSearchType)));
        row.setCreatedOn(result.createdOn);
        row.setBarcodeNo(result.barcodeNo);
      });
}

std::vector<Recent_Search_Details> Recent_Search_Details::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Recent_Search_Details>(context, "Error in fetching recent search");
}

std::vector<Recent_Search_Details> Recent_Search_Details::fetchByOffline(
    const std::string& isOffline, platform::store::ManagedObjectContext& context) {
  // The placeholders bind in order: the offline mark first, then the signed-in user's id.
  return entity::fetch<Recent_Search_Details>(context, "Error in fetch  recent search details",
                                              "isOffline == %@ AND userId == %@",
                                              {isOffline, entity::currentUserId()});
}

bool Recent_Search_Details::updateOffline(const std::string& unitNo, const std::string& customerId,
                                          const std::string& isOffline,
                                          std::optional<platform::store::Date> createdOn,
                                          platform::store::ManagedObjectContext& context) {
  // An empty customerId selects matching by unit number; any other value matches by customer id
  // and ignores unitNo.
  bool byUnit = customerId.empty();
  auto rows = entity::fetchObjects(
      context, entityName, logScreen, "Error in fetching recent search details",
      byUnit ? "unitNo == %@ AND userId == %@" : "customerId == %@ AND userId == %@",
      {byUnit ? unitNo : customerId, entity::currentUserId()});
  // A failed fetch returns false without saving, while an empty result still goes on to the save.
  if (!rows) return false;
  for (const auto& object : *rows) {
    Recent_Search_Details row(object);
    row.setIsOffline(isOffline);
    // Without a date, the row keeps its old creation time; the edits reach storage only through
    // the single save below.
    if (createdOn) row.setCreatedOn(createdOn);
  }
  return entity::saveLogged(context, logScreen, "Error in updating update recent search details");
}

}  // namespace tallowmere
