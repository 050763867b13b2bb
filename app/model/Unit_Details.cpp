/*
 * Stores units found by search for the signed-in user, and queries and updates them. Every query
 * and update is limited to entity::currentUserId(). Searches use CONTAINS[cd] on unitNo and
 * serialNo, texts the model keeps folded. Updates change only the first row that matches the exact
 * unit number.
 */
#include "app/model/Unit_Details.h"

#include "app/model/EntityOperations.h"
#include "app/model/StoreConstants.h"

namespace tallowmere {
namespace {

constexpr const char* kFetchFailed = "Error in fetching UnitDetails";
constexpr const char* kUpdateFailed = "Error in updating UnitDetails";

}  // namespace

platform::store::EntityDescription Unit_Details::entityDescription() {
  return {entityName, {TM_UNIT_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

bool Unit_Details::add(const AutoUnitNoDetails::EquipmentInfo& result,
                       platform::store::ManagedObjectContext& context) {
  using Info = AutoUnitNoDetails::EquipmentInfo;
  static const entity::TextField<Info> texts[] = {
      {"unitNo", &Info::unitNo},
      {"serialNo", &Info::serialNo},
      {"manufacturer", &Info::manufacturer},
      {"manufacturerDesc", &Info::manufacturerDesc},
      {"modelCode", &Info::modelCode},
      {"modelDesc", &Info::modelDesc},
      {"physicalStatus", &Info::physicalStatus},
      {"status", &Info::status},
      {"thumbnail", &Info::thumbnail},
      {"barcodeNo", &Info::barcodeNo},
  };
  // unitDetailsEntityName from StoreConstants is the same text as entityName. configurationCodes
  // and isOffline are not in the texts table, so a new row has them unset until
  // updateConfigurationCodes or updateOffline runs.
  return entity::insertAndSave<Unit_Details>(
      context, unitDetailsEntityName, "Error in adding Unit Details", [&](Unit_Details& row) {
        entity::copyTexts(row.managedObject(), result, texts);
        row.setUserId(entity::currentUserId());
        row.setCreatedOn(entity::now());
      });
}

std::vector<Unit_Details> Unit_Details::fetchOfflineList(
    const std::string& isOffline, const std::string& unitNo,
    platform::store::ManagedObjectContext& context) {
  constexpr const char* kFailed = "Error in fetch  unit details";
  // An empty number drops the CONTAINS clause, so every row of the user with the mark comes back.
  if (unitNo.empty()) {
    return entity::fetch<Unit_Details>(context, kFailed, "isOffline == %@  AND userId == %@",
                                       {isOffline, entity::currentUserId()});
  }
  // The mark is compared as exact text, so the caller's value must match the stored string.
  return entity::fetch<Unit_Details>(context, kFailed,
                                     "isOffline == %@ AND unitNo CONTAINS[cd] %@ AND userId == %@",
                                     {isOffline, unitNo, entity::currentUserId()});
}

std::vector<Unit_Details> Unit_Details::searchByUnitNo(
    const std::string& text, platform::store::ManagedObjectContext& context) {
  // Substring match that ignores case and diacritics: "ab" finds "XAB12".
  return entity::fetch<Unit_Details>(context, "Error in fetching UnitDetails list",
                                     "unitNo CONTAINS[cd] %@ AND userId == %@",
                                     {text, entity::currentUserId()});
}

std::vector<Unit_Details> Unit_Details::searchBySerialNo(
    const std::string& text, platform::store::ManagedObjectContext& context) {
  return entity::fetch<Unit_Details>(context, "Error in fetching UnitDetails list",
                                     "serialNo CONTAINS[cd] %@ AND userId == %@",
                                     {text, entity::currentUserId()});
}

bool Unit_Details::updateConfigurationCodes(const std::string& unitNo,
                                            const std::vector<std::string>& codes,
                                            platform::store::ManagedObjectContext& context) {
  // The whole code list is stored as one text through entity::joinedCodes, and only the user's
  // first row with that exact unit number is changed.
  return entity::updateFirst<Unit_Details>(
      context, kFetchFailed, kUpdateFailed, "unitNo == %@ AND userId == %@",
      {unitNo, entity::currentUserId()},
      [&](Unit_Details& row) { row.setConfigurationCodes(entity::joinedCodes(codes)); });
}

bool Unit_Details::updateOffline(const std::string& unitNo, const std::string& isOffline,
                                 platform::store::ManagedObjectContext& context) {
  // Same lookup as updateConfigurationCodes; only the mark changes.
  return entity::updateFirst<Unit_Details>(
      context, kFetchFailed, kUpdateFailed, "unitNo == %@ AND userId == %@",
      {unitNo, entity::currentUserId()}, [&](Unit_Details& row) { row.setIsOffline(isOffline); });
}

}  // namespace tallowmere
