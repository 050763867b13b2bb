#pragma once
// Hands one JSON value to every record parser of a family. Shared by the libFuzzer targets and
// the hostile-input tests, so both run the same parsers.
#include "app/model/ADEnvironmentDetails.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/AppVersionsDetails.h"
#include "app/model/AutoLookupDetails.h"
#include "app/model/CompanyDetails.h"
#include "app/model/EquipmentByCustDetails.h"
#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/EquipmentOffice.h"
#include "app/model/LineOfBusinessDetails.h"
#include "app/model/LocalizationDetails.h"
#include "app/model/LoginDetails.h"
#include "app/model/MenuItem.h"
#include "app/model/MultipleCycleCountEquipmentDetails.h"
#include "app/model/QuickAddEquipmentResult.h"
#include "app/model/RentalInfoList.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/ServiceCenterDetails.h"
#include "app/model/UserProfileDetails.h"
#include "platform/json/Json.h"

namespace tallowmere::fuzzing {

// Dictionary parsers, and the answer arrays read with the dictionary rules. Returns the number
// of rows made, so the work can't be optimised away.
inline std::size_t readWithDictionaryParsers(const platform::json::Value& value) {
  std::size_t rows = 0;
  LoginDetails login(value);
  rows += login.userId.value_or(0) != 0;
  rows += RoleAuthorizationItem(value).roleMenuCode.size();
  rows += MenuItem(value).title.size();
  rows += LocalizationDetails::parseLocalizations(value).size();
  rows += ADEnvironmentDetails(value).azureConfiguration.clientId.has_value();
  rows += AzureConfiguration(value).tenantId.has_value();
  rows += UserProfileDetails(value).userName.size();
  rows += CompanyDetails(value).companies.size();
  rows += ServiceCenterDetails(value, "false").serviceCenters.size();
  rows += AppVersionsDetails(value).appVersions.size();
  rows += LineOfBusinessDetails(value).lobs.size();
  rows += EquipmentOffice(value).equipmentListObject.size();
  rows += AutoUnitNoDetails(value).equipments.size();
  rows += AutoSerialNoDetails(value).equipments.size();
  rows += AutoBarcodeNoDetails(value).equipments.size();
  rows += AutoCustNameDetails(value).customers.size();
  rows += AutoModelNoDetails(value).models.size();
  rows += EquipmentByCustDetails(value).equipments.size();
  rows += QuickAddEquipmentResult(value).unitNo.size();
  const std::string unitNo = login.userName.value_or("");
  rows += EquipmentByUnitDetails(value, unitNo).equipmentConfigurations.size();
  RentalInfoList contract(value, unitNo);
  rows += contract.rentalOrderLines.size();
  for (const auto& line : contract.rentalOrderLines) {
    for (const auto& activity : line.activityInfo.value_or(std::vector<ActivityInfo>{})) {
      rows += activity.toDictionary().size();
    }
  }
  rows += MultipleCycleCountEquipmentDetails::parseList(value).size();
  rows += MultipleCycleCountEquipmentDetails(value).value->equipmentsList.size();
  return rows;
}

// The JSON-reader parsers: one row per element.
inline std::size_t readWithReaderParsers(const platform::json::Value& value) {
  return AppConfigDetails::parseConfigurations(value).size() +
         SOAuthorizationDetails::parseAuthorizations(value).size();
}

}  // namespace tallowmere::fuzzing
