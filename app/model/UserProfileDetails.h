#pragma once
#include <cstdint>
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The user profile in the answer of the password-reset request. Each field is read from the key
// of its own name; `new_` and `delete_` from "new" and "delete", which C++ reserves.
struct UserProfileDetails {
  std::string technicianType;
  std::string employeeName;
  std::string empCompany;
  bool isNonServiceEmp = false;
  bool isActive = false;
  std::string rezivavDistributerId;
  std::string rezivavUserId;
  std::string shift;
  std::string mobileView;
  std::string mobileDeviceToken;
  std::string mobileDeviceType;
  std::string createdOn;
  std::string createdBy;
  std::string modifiedOn;
  std::string modifiedBy;
  std::int64_t totalCount = 0;
  // Texts on the wire, even where the name suggests a flag or a list.
  std::string isADUser;
  std::string listComServCentr;
  std::string listCulture;
  bool userExists = false;
  bool validateLnk = false;
  std::int64_t userId = 0;
  std::string userName;
  std::string employeeCode;
  std::int64_t roleId = 0;
  std::string culture;
  std::string timeZone;
  std::string defaultServCenter;
  std::string defaultCompany;
  std::string tenantCode;
  std::string utcTime;
  std::int64_t count = 0;
  std::string email;
  std::string jwtToken;
  std::string lastActivityDate;
  std::string vdPath;
  std::int64_t roleAuthorizationId = 0;
  std::string roleName;
  std::string roleDescription;
  std::int64_t roleMenuId = 0;
  bool view = false;
  bool new_ = false;
  bool edit = false;
  bool delete_ = false;
  bool authorize = false;
  std::string roleMenuCode;
  std::string roleMenuDescription;
  std::int64_t parentId = 0;

  UserProfileDetails() = default;
  // A value that is not an object gives all defaults.
  explicit UserProfileDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
