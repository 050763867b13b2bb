// The companies of a user and the service centres of a company, page by page.
#include <algorithm>

#include "devserver/DemoData.h"
#include "devserver/TextMatch.h"
#include "devserver/operations/Handlers.h"
#include "devserver/operations/Paging.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// Lists the caller's companies and the service centres of a company. The centres are filtered by
// text and cut into pages of kServiceCentersPerPage through pageNumber and pageOf. Every handler
// answers for call.caller, the token's owner. Rows are shaped through companiesOf and
// serviceCenterRow, so the paged and offline lists carry the same fields.
constexpr std::size_t kServiceCentersPerPage = 10;

Value companiesOf(const DemoData& data, const User& user, const std::string& defaultCompany) {
  auto companies = Value::array();
  for (const auto& company : user.companies) {
    // Every row repeats the same defaultCompany and tenant code; the caller chooses which default
    // to report.
    companies.push_back({{"companyId", company},
                         {"defaultCompany", defaultCompany},
                         {"tenantCode", data.tenantCode}});
  }
  return companies;
}

Value serviceCenterRow(const ServiceCenterRow& row, const User& user) {
  // selected compares only the centre code with the user's default centre, so each row reports
  // whether it is that default.
  return {{"company", row.company},
          {"servCntr", row.servCntr},
          {"servCntrDesc", row.servCntrDesc},
          {"defaultServiceCenter", user.defaultServCenter},
          {"defaultCompany", user.defaultCompany},
          {"selected", row.servCntr == user.defaultServCenter},
          {"address", row.address},
          {"callFrom", row.callFrom}};
}

}  // namespace

// These answer for the token's owner, whatever user the body names.
OperationAnswer getCompanyByUser(Call& call) {
  const User& user = *call.caller;
  return OperationAnswer::json(companiesOf(call.data, user, user.defaultCompany));
}

OperationAnswer getServiceCentersByUser(Call& call) {
  const auto page = pageNumber(call.text("PageNo"));
  if (!page) return OperationAnswer::error(400, "\"PageNo\" must be a page number from 1.");
  const User& user = *call.caller;
  const auto company = call.text("Company");
  const auto prefix = call.text("Prefix");
  std::vector<const ServiceCenterRow*> matching;
  for (const auto& row : call.data.serviceCenters) {
    // The company must match exactly, while Prefix is matched anywhere in the code or description,
    // without regard to case.
    if (row.company != company) continue;
    if (containsIgnoringCase(row.servCntr, prefix) ||
        containsIgnoringCase(row.servCntrDesc, prefix)) {
      matching.push_back(&row);
    }
  }
  auto rows = Value::array();
  // With 23 matches there are three pages: page 3 holds rows 21 to 23, and page 4 is empty while
  // totalCount still says 23.
  for (const auto* row : pageOf(matching, *page, kServiceCentersPerPage)) {
    rows.push_back(serviceCenterRow(*row, user));
  }
  return OperationAnswer::json({{"pageSize", kServiceCentersPerPage},
                                {"pageNo", *page},
                                {"totalCount", matching.size()},
                                {"serviceCenters", std::move(rows)}});
}

OperationAnswer getOfflineCompanyServiceCenterList(Call& call) {
  const User& user = *call.caller;
  auto centres = Value::array();
  // There is no paging or text filter here: this lists every centre of any of the user's
  // companies, and the default company is taken from the body rather than from the user.
  for (const auto& row : call.data.serviceCenters) {
    if (std::find(user.companies.begin(), user.companies.end(), row.company) !=
        user.companies.end()) {
      centres.push_back(serviceCenterRow(row, user));
    }
  }
  return OperationAnswer::json(
      {{"companies", companiesOf(call.data, user, call.text("DefaultCompany"))},
       {"serviceCenters", std::move(centres)}});
}

}  // namespace tallowmere::devserver
