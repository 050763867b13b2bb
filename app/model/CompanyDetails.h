#pragma once
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The companies of the signed-in user.
struct CompanyDetails {
  struct CompanyInfo {
    std::string companyId;
    std::string defaultCompany;
    std::string tenantCode;
    // Not sent: "false" for every company read from the server.
    std::string isOffline;
  };

  std::vector<CompanyInfo> companies;

  CompanyDetails() = default;
  // The company answer, an array; elements that are not objects are skipped, and a value that
  // is not an array gives no companies.
  explicit CompanyDetails(const platform::json::Value& jsonList);
};

}  // namespace tallowmere
