/*
 * Reads the company answer into CompanyInfo rows through a three-field table, then sets each row's
 * offline mark.
 */
#include "app/model/CompanyDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = CompanyDetails::CompanyInfo;

namespace {

constexpr Field<Info> kFields[] = {
    {"companyId", &Info::companyId},
    {"defaultCompany", &Info::defaultCompany},
    {"tenantCode", &Info::tenantCode},
};

// recordOf fills the three sent fields; isOffline is then set to the text "false".
Info companyOf(const Value& element) {
  Info company = recordOf<Info>(element, kFields);
  company.isOffline = "false";
  return company;
}

}  // namespace

// rowsOfObjects applies companyOf to each element.
CompanyDetails::CompanyDetails(const Value& jsonList)
    : companies(rowsOfObjects<Info>(jsonList, companyOf)) {}

}  // namespace tallowmere
