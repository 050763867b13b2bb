/*
 * Stores, reads and deletes per-user offline copies of unit configuration rows. add copies a
 * configuration record's texts and stamps the signed-in user and time. fetchConfiguration reads
 * the unit's first row, splits its comma-joined configurationCode and fetches the user's rows
 * carrying any of those codes. Deletion has all-users and current-user forms, both built on two
 * local helpers that save after every delete. configurationInfo turns a stored row back into a
 * record.
 */
#include "app/model/Unit_Configuration_Details.h"

#include "app/model/EntityOperations.h"

namespace tallowmere {
namespace {

// Messages handed to the shared helpers when a fetch or a delete's save fails.
constexpr const char* kFetchFailed = "Error in fetch UnitConfigurationDetails";
constexpr const char* kDeleteFailed = "Error in deleting UnitConfigurationDetails";

// Splits on every comma and keeps empty pieces with no trimming: "A,,B" gives {"A","","B"}, "A, B"
// gives {"A"," B"} and "" gives {""}.
std::vector<std::string> splitCodes(const std::string& joined) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = joined.find(',', start);
    // With no comma left, comma is npos, so the length runs past the end and substr takes the rest
    // of the text.
    codes.push_back(joined.substr(start, comma - start));
    if (comma == std::string::npos) return codes;
    start = comma + 1;
  }
}

using Rows = std::vector<Unit_Configuration_Details>;

// Deletes the rows one by one, saving after each; false at the first failed save.
bool deleteEach(const Rows& rows, platform::store::ManagedObjectContext& context) {
  // Each delete is saved on its own, so rows deleted before a failed save stay deleted.
  for (const auto& row : rows) {
    context.deleteObject(row.managedObject());
    if (!entity::saveLogged(context, Unit_Configuration_Details::logScreen, kDeleteFailed)) {
      return false;
    }
  }
  return true;
}

// Deletes the first of the rows with the unit number and saves; false when none has it.
bool deleteFirst(const Rows& rows, const std::string& unitNo,
                 platform::store::ManagedObjectContext& context) {
  for (const auto& row : rows) {
    // unitNo() is optional, so a row with no unit number compares unequal and is skipped; the
    // compare is exact and case-sensitive.
    if (row.unitNo() != unitNo) continue;
    context.deleteObject(row.managedObject());
    // Only the first match is deleted; other rows with the same unit number remain.
    return entity::saveLogged(context, Unit_Configuration_Details::logScreen, kDeleteFailed);
  }
  return false;
}

}  // namespace

platform::store::EntityDescription Unit_Configuration_Details::entityDescription() {
  return {entityName, {TM_UNIT_CONFIGURATION_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Unit_Configuration_Details::add(const EquipmentByUnitDetails::ConfigurationInfo& row,
                                     platform::store::ManagedObjectContext& context) {
  using Info = EquipmentByUnitDetails::ConfigurationInfo;
  // Built once and shared by all calls; it maps store attribute names to record members, and the
  // store's "desc" takes Info::description. userId and createdOn are not in the table but are set
  // below.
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
  // The lambda fills the new row; user and time come from the session and the clock, not from the
  // record.
  return entity::insertAndSave<Unit_Configuration_Details>(
      context, entityName, "Error in adding UnitConfigurationDetails",
      [&](Unit_Configuration_Details& stored) {
        entity::copyTexts(stored.managedObject(), row, texts);
        // Stamping the current user is what lets the userId-scoped queries below find the row.
        stored.setUserId(entity::currentUserId());
        stored.setCreatedOn(entity::now());
      });
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchList(
    platform::store::ManagedObjectContext& context) {
  // No predicate, so rows of every user come back.
  return entity::fetch<Unit_Configuration_Details>(context, kFetchFailed);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchConfiguration(
    const std::string& unitNo, platform::store::ManagedObjectContext& context) {
  // Only the first row found for the unit is used for its codes.
  auto rows = entity::fetch<Unit_Configuration_Details>(context, "Error in fetch UnitDetails",
                                                        "unitNo == %@ AND userId == %@",
                                                        {unitNo, entity::currentUserId()});
  // Example: if that row holds "C1,C2", the result is the user's rows whose configurationCode is
  // C1 or C2.
  if (rows.empty()) return {};
  auto codes = rows.front().configurationCode();
  // An unset code gives an empty result; an empty code splits to {""} and so fetches the rows
  // whose code is empty.
  if (!codes) return {};
  return fetchByConfigurationCodes(splitCodes(*codes), context);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchConfigurationForUnit(
    const std::string& unitNo, platform::store::ManagedObjectContext& context) {
  // Returns exactly what fetchConfiguration returns.
  return fetchConfiguration(unitNo, context);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchByConfigurationCodes(
    const std::vector<std::string>& codes, platform::store::ManagedObjectContext& context) {
  // The vector fills the IN list, and the match is still limited to the signed-in user.
  return entity::fetch<Unit_Configuration_Details>(context, kFetchFailed,
                                                   "configurationCode IN (%@) AND userId == %@",
                                                   {codes, entity::currentUserId()});
}

bool Unit_Configuration_Details::deleteAll(platform::store::ManagedObjectContext& context) {
  // Spans every user's rows, not just the signed-in user's.
  return deleteEach(fetchList(context), context);
}

bool Unit_Configuration_Details::deleteRow(const std::string& unitNo,
                                           platform::store::ManagedObjectContext& context) {
  // Searches every user's rows for the unit number.
  return deleteFirst(fetchList(context), unitNo, context);
}

std::vector<Unit_Configuration_Details> Unit_Configuration_Details::fetchUserList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Unit_Configuration_Details>(context, kFetchFailed, "userId == %@",
                                                   {entity::currentUserId()});
}

bool Unit_Configuration_Details::deleteAllOfUser(platform::store::ManagedObjectContext& context) {
  // Same per-row saving as deleteAll, over the signed-in user's rows only.
  return deleteEach(fetchUserList(context), context);
}

bool Unit_Configuration_Details::deleteRowOfUser(const std::string& unitNo,
                                                 platform::store::ManagedObjectContext& context) {
  // Deletes only a row of the signed-in user, even when another user has the same unit number.
  return deleteFirst(fetchUserList(context), unitNo, context);
}

// Each unset attribute becomes "", so the record carries plain strings; fields it does not read
// keep their record defaults.
EquipmentByUnitDetails::ConfigurationInfo Unit_Configuration_Details::configurationInfo() const {
  EquipmentByUnitDetails::ConfigurationInfo row;
  row.baseUnit = baseUnit().value_or("");
  row.oldParentUnit = oldParentUnit().value_or("");
  row.configurationCode = configurationCode().value_or("");
  row.unitNo = unitNo().value_or("");
  row.modelCode = modelCode().value_or("");
  row.modelDesc = modelDesc().value_or("");
  row.serialNo = serialNo().value_or("");
  row.equipmentType = equipmentType().value_or("");
  row.productCategoryDesc = productCategoryDesc().value_or("");
  row.manufacturer = manufacturer().value_or("");
  row.manufacturerDesc = manufacturerDesc().value_or("");
  row.physicalStatus = physicalStatus().value_or("");
  row.company = company().value_or("");
  row.fleetStatus = fleetStatus().value_or("");
  row.customerCode = customerCode().value_or("");
  row.customerName = customerName().value_or("");
  row.customerAddress = customerAddress().value_or("");
  row.customerPhone = customerPhone().value_or("");
  row.rentReady = rentReady().value_or("");
  return row;
}

}  // namespace tallowmere
