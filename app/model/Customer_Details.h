/*
 * Declares the customer entity: its stored attributes, generated accessors and the static
 * operations on the signed-in user's rows.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/AutoLookupDetails.h"
#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// Each entry names an attribute, its setter and its store type. The list expands once through
// TM_ENTITY_ATTRIBUTE into the entity description and once through TM_ENTITY_ACCESSORS into the
// accessors, so an attribute added here gets both. The offline mark is kept as text, not as a
// boolean.
#define TM_CUSTOMER_DETAILS_ATTRIBUTES(X) \
  X(customerId, setCustomerId, Text)      \
  X(customerName, setCustomerName, Text)  \
  X(thumbnail, setThumbnail, Text)        \
  X(addressCode, setAddressCode, Text)    \
  X(address1, setAddress1, Text)          \
  X(city, setCity, Text)                  \
  X(zipcode, setZipcode, Text)            \
  X(state, setState, Text)                \
  X(isOffline, setIsOffline, Text)        \
  X(userId, setUserId, Text)              \
  X(createdOn, setCreatedOn, Date)

// Customers found by search, per user, with their offline mark.
class Customer_Details : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  // insertAndSave also checks this against the inserted object's entity name; a mismatch makes add
  // return false without saving.
  static constexpr const char* entityName = "Customer_Details";
  // The screen named in every error-log entry of this entity's operations.
  static constexpr const char* logScreen = "Customer_Details";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_CUSTOMER_DETAILS_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static bool add(const AutoCustNameDetails::CustomerInfo& result,
                  platform::store::ManagedObjectContext& context);
  // The user's customers with exactly this offline mark whose id contains `customerId`.
  static std::vector<Customer_Details> fetchOfflineList(
      const std::string& isOffline, const std::string& customerId,
      platform::store::ManagedObjectContext& context);
  // The user's customers whose id or name contains the text.
  static std::vector<Customer_Details> search(const std::string& text,
                                              platform::store::ManagedObjectContext& context);
  // The signed-in user's first row of the customer name.
  static bool updateOffline(const std::string& customerName, const std::string& isOffline,
                            platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
