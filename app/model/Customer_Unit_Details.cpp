/*
 * Keeps a customer's equipment units in the local store, one row per unit, customer and signed-in
 * user. add copies all twenty text fields of an equipment record, then the caller's customer id,
 * the user id and the time, and saves. configurationCodes and isOffline are not set by add;
 * updateConfigurationCodes and updateOffline change them on an existing row. Every fetch and
 * update also filters on userId == currentUserId(), and both updates share one pair of log texts
 * for fetch and save failures.
 */
#include "app/model/Customer_Unit_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {
namespace {

constexpr const char* kFetchFailed = "Error in fetching CustomerUnitDetails";
constexpr const char* kUpdateFailed = "Error in updating CustomerUnitDetails";

}  // namespace

platform::store::EntityDescription Customer_Unit_Details::entityDescription() {
  return {entityName, {TM_CUSTOMER_UNIT_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Customer_Unit_Details::add(const EquipmentByCustDetails::EquipmentInfo& unit,
                                const std::string& customerId,
                                platform::store::ManagedObjectContext& context) {
  using Info = EquipmentByCustDetails::EquipmentInfo;
  // Attribute names must match TM_CUSTOMER_UNIT_DETAILS_ATTRIBUTES. customerId, userId and
  // createdOn are not in the record and are set after the copy.
  static const entity::TextField<Info> texts[] = {
      {"unitNo", &Info::unitNo},
      {"serialNo", &Info::serialNo},
      {"barcodeNo", &Info::barcodeNo},
      {"physicalStatus", &Info::physicalStatus},
      {"status", &Info::status},
      {"manufacturer", &Info::manufacturer},
      {"manufacturerDesc", &Info::manufacturerDesc},
      {"equipmentType", &Info::equipmentType},
      {"modelCode", &Info::modelCode},
      {"modelDesc", &Info::modelDesc},
      {"productCategory", &Info::productCategory},
      {"productCategoryDesc", &Info::productCategoryDesc},
      {"parentUnit", &Info::parentUnit},
      {"isTradeUnit", &Info::isTradeUnit},
      {"oldUnitNo", &Info::oldUnitNo},
      {"rcCustomer", &Info::rcCustomer},
      {"rentalNo", &Info::rentalNo},
      {"rcStatus", &Info::rcStatus},
      {"lineStatus", &Info::lineStatus},
      {"thumbnail", &Info::thumbnail},
  };
  return entity::insertAndSave<Customer_Unit_Details>(
      context, entityName, "Error in adding CustomerUnitDetails", [&](Customer_Unit_Details& row) {
        entity::copyTexts(row.managedObject(), unit, texts);
        row.setCustomerId(customerId);
        row.setUserId(entity::currentUserId());
        row.setCreatedOn(entity::now());
      });
}

std::vector<Customer_Unit_Details> Customer_Unit_Details::fetchByCustomer(
    const std::string& customerId, platform::store::ManagedObjectContext& context) {
  // A containment match: a customerId of "C1" also returns the units of "C10".
  return entity::fetch<Customer_Unit_Details>(context, "Error in fetch CustomerUnitDetails list",
                                              "customerId CONTAINS[cd] %@ AND userId == %@",
                                              {customerId, entity::currentUserId()});
}

std::vector<Customer_Unit_Details> Customer_Unit_Details::fetchByCustomerAndUnit(
    const std::string& customerId, const std::string& unitNo,
    platform::store::ManagedObjectContext& context) {
  // Unlike fetchByCustomer, both the customer and the unit must match exactly.
  return entity::fetch<Customer_Unit_Details>(context, "Error in fetch CustomerUnitDetails",
                                              "customerId == %@ AND unitNo == %@ AND userId == %@",
                                              {customerId, unitNo, entity::currentUserId()});
}

std::vector<Customer_Unit_Details> Customer_Unit_Details::fetchOfflineUnit(
    const std::string& unitNo, const std::string& isOffline,
    platform::store::ManagedObjectContext& context) {
  // Not limited to one customer, so a unit stored under several customers can come back more than
  // once.
  return entity::fetch<Customer_Unit_Details>(context, "Error in fetch CustomerUnitDetails",
                                              "unitNo == %@ AND isOffline == %@ AND userId == %@",
                                              {unitNo, isOffline, entity::currentUserId()});
}

bool Customer_Unit_Details::updateConfigurationCodes(
    const std::string& unitNo, const std::vector<std::string>& codes,
    platform::store::ManagedObjectContext& context) {
  // The match is by unit only, so when the unit is stored under several customers only the first
  // in store order changes. The codes are stored as one text: {"A", "B"} becomes "A,B" and an
  // empty list stores "". Returns false, unlogged, when no row matches.
  return entity::updateFirst<Customer_Unit_Details>(
      context, kFetchFailed, kUpdateFailed, "unitNo == %@ AND userId == %@",
      {unitNo, entity::currentUserId()},
      [&](Customer_Unit_Details& row) { row.setConfigurationCodes(entity::joinedCodes(codes)); });
}

bool Customer_Unit_Details::updateOffline(const std::string& unitNo, const std::string& customerId,
                                          const std::string& isOffline,
                                          platform::store::ManagedObjectContext& context) {
  // Unit and customer must both match exactly; only the first match changes.
  return entity::updateFirst<Customer_Unit_Details>(
      context, kFetchFailed, kUpdateFailed, "unitNo == %@ AND customerId == %@ AND userId == %@",
      {unitNo, customerId, entity::currentUserId()},
      [&](Customer_Unit_Details& row) { row.setIsOffline(isOffline); });
}

}  // namespace tallowmere
