#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/RecentSearchResult.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

#define TM_RECENT_SEARCH_DETAILS_ATTRIBUTES(X) \
  X(userId, setUserId, Text)                   \
  X(unitNo, setUnitNo, Text)                   \
  X(customerId, setCustomerId, Text)           \
  X(searchType, setSearchType, Text)           \
  X(isOffline, setIsOffline, Text)             \
  X(barcodeNo, setBarcodeNo, Text)             \
  X(createdOn, setCreatedOn, Date)

// The users' recent searches; `searchType` holds a RecentSearchType's raw value.
class Recent_Search_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Recent_Search_Details";
  static constexpr const char* logScreen = "Recent_Search_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_RECENT_SEARCH_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // Stores the search; the result's isOffline is not stored.
  static bool add(const RecentSearchResult& result, platform::store::ManagedObjectContext& context);
  // Every user's searches.
  static std::vector<Recent_Search_Details> fetchList(
      platform::store::ManagedObjectContext& context);
  // The signed-in user's searches with the given offline mark.
  static std::vector<Recent_Search_Details> fetchByOffline(
      const std::string& isOffline, platform::store::ManagedObjectContext& context);
  // Marks every search of the unit (customerId empty) or else of the customer by the signed-in
  // user, moving it to `createdOn` when given, and saves once: true also when none matched.
  static bool updateOffline(const std::string& unitNo, const std::string& customerId,
                            const std::string& isOffline,
                            std::optional<platform::store::Date> createdOn,
                            platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
