/*
 * Builds the signed-in user from the sign-in object, reading each field by its own key through the
 * record helpers. Three flags and the short time zone go through local fallbacks, so a missing or
 * wrongly typed value gives on and "UTC" instead of whatever the plain readers give.
 */
#include "app/model/LoginDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;

namespace {

// A flag the server may leave out, where leaving it out means "on".
bool flagOr(const Value& object, std::string_view key, bool fallback) {
  return platform::json::holdsBool(object, key) ? flag(object, key) : fallback;
}

// Falls back unless the key holds a string, so an empty string sent by the server is kept as it
// is.
std::string textOr(const Value& object, std::string_view key, std::string fallback) {
  return platform::json::holdsString(object, key) ? text(object, key) : fallback;
}

}  // namespace

LoginDetails::LoginDetails(const Value& dictionary) {
  const Value& d = dictionary;
  count = text(d, "count");
  culture = text(d, "culture");
  defaultCompany = text(d, "defaultCompany");
  defaultServCenter = text(d, "defaultServCenter");
  defaultServCenterDesc = text(d, "defaultServCenterDesc");
  email = text(d, "email");
  employeeCode = text(d, "employeeCode");
  employeeName = text(d, "employeeName");
  jwtToken = text(d, "jwtToken");
  isActive = flag(d, "isActive");
  roleId = integer(d, "roleId");
  roleName = text(d, "roleName");
  tenantCode = text(d, "tenantCode");
  timeZone = text(d, "timeZone");
  userId = integer(d, "userId");
  userName = text(d, "userName");
  profileImage = text(d, "profileImage");
  showIntroScreen = flagOr(d, "showIntroScreen", true);
  syncConfigSettings = flagOr(d, "syncConfigSettings", true);
  syncRoleAuthorization = flagOr(d, "syncRoleAuthorization", true);
  shortTimeZone = textOr(d, "shortTimeZone", "UTC");
}

}  // namespace tallowmere
