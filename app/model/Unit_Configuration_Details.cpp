#include "app/model/Unit_Configuration_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {
namespace {

constexpr const char* kFetchFailed = "Error in fetch UnitConfigurationDetails";
constexpr const char* kDeleteFailed = "Error in deleting UnitConfigurationDetails";

std::vector<std::string> splitCodes(const std::string& joined) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = joined.find(',', start);
    codes.push_back(joined.substr(start, comma - start));
    if (comma == std::string::npos) return codes;
    start = comma + 1;
  }
}

}  // namespace

platform::store::EntityDescription Unit_Configuration_Details::entityDescription() {
  return {entityName, {TM_UNIT_CONFIGURATION_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Unit_Configuration_Details::add(const EquipmentByUnitDetails::ConfigurationInfo& row,
                                     platform::store::ManagedObjectContext& context) {
  using Info = EquipmentByUnitDetails::ConfigurationInfo;
  static const entity::TextField<Info> texts[] = {
      {"baseUnit", &Info::baseUnit},
      {"oldParentUnit", &Info::oldParentUnit},
      {"unitNo", &Info::unitNo},
      {"configurationCode", &Info::configurationCode},
      {"modelCode", &Info::modelCode},
      {"modelDesc", &Info::modelDesc},
      {"serialNo", &Info::serialNo},
      {"equipmentType", &Info::equipmentType},
      {"desc", &Info::description},
      {"productCategory", &Info::productCategory},
      {"productCategoryDesc", &Info::productCategoryDesc},
      {"manufacturer", &Info::manufacturer},
      {"manufacturerDesc", &Info::manufacturerDesc},
      {"physicalStatus", &Info::physicalStatus},
      {"status", &Info::status},
      {"parentUnit", &Info::parentUnit},
      {"company", &Info::company},
      {"fleetStatus", &Info::fleetStatus},
      {"customerCode", &Info::customerCode},
      {"customerName", &Info::customerName},
      {"customerAddress", &Info::customerAddress},
      {"customerPhone", &Info::customerPhone},
      {"isTradeUnit", &Info::isTradeUnit},
      {"oldUnitNo", &Info::oldUnitNo},
      {"rentReady", &Info::rentReady},
  };
  return entity::insertAndSave<Unit_Configuration_Details>(
      context, entityName, "Error in adding UnitConfigurationDetails",
      [&](Unit_Configuration_Details& stored) {
        entity::copyTexts(stored.managedObject(), row, texts);
        stored.setUserId(entity::currentUserId());
        stored.setCreatedOn(entity::now());
      });
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Unit_Configuration_Details>(context, kFetchFailed);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchConfiguration(
    const std::string& unitNo, platform::store::ManagedObjectContext& context) {
  auto rows = entity::fetch<Unit_Configuration_Details>(context, "Error in fetch UnitDetails",
                                                        "unitNo == %@ AND userId == %@",
                                                        {unitNo, entity::currentUserId()});
  if (rows.empty()) return {};
  auto codes = rows.front().configurationCode();
  if (!codes) return {};
  return fetchByConfigurationCodes(splitCodes(*codes), context);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchConfigurationForUnit(
    const std::string& unitNo, platform::store::ManagedObjectContext& context) {
  return fetchConfiguration(unitNo, context);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchByConfigurationCodes(
    const std::vector<std::string>& codes, platform::store::ManagedObjectContext& context) {
  return entity::fetch<Unit_Configuration_Details>(context, kFetchFailed,
                                                   "configurationCode IN (%@) AND userId == %@",
                                                   {codes, entity::currentUserId()});
}

bool Unit_Configuration_Details::deleteAll(platform::store::ManagedObjectContext& context) {
  for (const auto& row : fetchList(context)) {
    context.deleteObject(row.managedObject());
    if (!entity::saveLogged(context, logScreen, kDeleteFailed)) return false;
  }
  return true;
}

bool Unit_Configuration_Details::deleteRow(const std::string& unitNo,
                                           platform::store::ManagedObjectContext& context) {
  for (const auto& row : fetchList(context)) {
    if (row.unitNo() != unitNo) continue;
    context.deleteObject(row.managedObject());
    return entity::saveLogged(context, logScreen, kDeleteFailed);
  }
  return false;
}

}  // namespace tallowmere
