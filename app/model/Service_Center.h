/*
 * Declares the stored service-center entity, whose eight attributes are listed once and expanded
 * into optional-valued accessors and into the model description. It has a single static query, by
 * company. Unlike ServiceCenterDetails::ServiceCenterInfo it has no selected or callFrom
 * attribute.
 */
#pragma once

#include <string>
#include <vector>

#include "app/model/StoreEntity.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObjectContext.h"

namespace tallowmere {

// isOffline is Text, matching the string kept in ServiceCenterInfo; createdOn is the only Date.
#define TM_SERVICE_CENTER_ATTRIBUTES(X)                  \
  X(company, setCompany, Text)                           \
  X(serviceCenter, setServiceCenter, Text)               \
  X(serviceCenterDesc, setServiceCenterDesc, Text)       \
  X(defaultCompany, setDefaultCompany, Text)             \
  X(defaultServiceCenter, setDefaultServiceCenter, Text) \
  X(address, setAddress, Text)                           \
  X(isOffline, setIsOffline, Text)                       \
  X(createdOn, setCreatedOn, Date)

// Service centers by company; read only, filled by nothing in the app.
class Service_Center : public StoreEntity {
 public:
  using StoreEntity::StoreEntity;
  // Both fetchRequest and entityDescription use this name, so it must match the entity in the
  // model.
  static constexpr const char* entityName = "Service_Center";
  static constexpr const char* logScreen = "Service_Center";
  static platform::store::EntityDescription entityDescription();
  static platform::store::FetchRequest fetchRequest() {
    return platform::store::FetchRequest(entityName);
  }

  TM_SERVICE_CENTER_ATTRIBUTES(TM_ENTITY_ACCESSORS)

  // The company's service centers, the company compared exactly.
  static std::vector<Service_Center> fetchByCompany(const std::string& company,
                                                    platform::store::ManagedObjectContext& context);
};

}  // namespace tallowmere
