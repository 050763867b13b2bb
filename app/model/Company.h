/*
 * Declares the Company store entity. Its six attributes are listed once in a macro that expands
 * into the entity description and the typed accessors. A fetch of the whole list is its only
 * query.
 */
#pragma once

#include <vector>

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// createdOn is a Date and the other five attributes are Text. isOffline is the text "false" that
// CompanyDetails sets.
#define TM_COMPANY_ATTRIBUTES(X)               \
  X(companyId, setCompanyId, Text)             \
  X(defaultCompany, setDefaultCompany, Text)   \
  X(tenantCode, setTenantCode, Text)           \
  X(address, setAddress, Text)                 \
  X(isOffline, setIsOffline, Text)             \
  X(createdOn, setCreatedOn, Date)

// Companies; read only, filled by nothing in the app.
class Company : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  static constexpr const char* entityName = "Company";
  static constexpr const char* logScreen = "Company";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() { return platform::store::FetchRequest(entityName); }

  TM_COMPANY_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  static std::vector<Company> fetchList(platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
