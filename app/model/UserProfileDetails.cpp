/*
 * Builds a UserProfileDetails from a parsed JSON value by handing readFields a table that pairs
 * each wire key with the member it fills. The table is the only link between keys and members, so
 * the constructor holds no per-field code.
 */
#include "app/model/UserProfileDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Profile = UserProfileDetails;

namespace {

// Rows follow the struct's declaration order. A member without a row here is never read from the
// dictionary and keeps its in-class default, so a new member needs both a declaration and a row.
constexpr Field<Profile> kFields[] = {
    {"technicianType", &Profile::technicianType},
    {"employeeName", &Profile::employeeName},
    {"empCompany", &Profile::empCompany},
    {"isNonServiceEmp", &Profile::isNonServiceEmp},
    {"isActive", &Profile::isActive},
    {"rezivavDistributerId", &Profile::rezivavDistributerId},
    {"rezivavUserId", &Profile::rezivavUserId},
    {"shift", &Profile::shift},
    {"mobileView", &Profile::mobileView},
    {"mobileDeviceToken", &Profile::mobileDeviceToken},
    {"mobileDeviceType", &Profile::mobileDeviceType},
    {"createdOn", &Profile::createdOn},
    {"createdBy", &Profile::createdBy},
    {"modifiedOn", &Profile::modifiedOn},
    {"modifiedBy", &Profile::modifiedBy},
    {"totalCount", &Profile::totalCount},
    {"isADUser", &Profile::isADUser},
    {"listComServCentr", &Profile::listComServCentr},
    {"listCulture", &Profile::listCulture},
    {"userExists", &Profile::userExists},
    {"validateLnk", &Profile::validateLnk},
    {"userId", &Profile::userId},
    {"userName", &Profile::userName},
    {"employeeCode", &Profile::employeeCode},
    {"roleId", &Profile::roleId},
    {"culture", &Profile::culture},
    {"timeZone", &Profile::timeZone},
    {"defaultServCenter", &Profile::defaultServCenter},
    {"defaultCompany", &Profile::defaultCompany},
    {"tenantCode", &Profile::tenantCode},
    {"utcTime", &Profile::utcTime},
    {"count", &Profile::count},
    {"email", &Profile::email},
    {"jwtToken", &Profile::jwtToken},
    {"lastActivityDate", &Profile::lastActivityDate},
    {"vdPath", &Profile::vdPath},
    {"roleAuthorizationId", &Profile::roleAuthorizationId},
    {"roleName", &Profile::roleName},
    {"roleDescription", &Profile::roleDescription},
    {"roleMenuId", &Profile::roleMenuId},
    {"view", &Profile::view},
    {"new", &Profile::new_},
    {"edit", &Profile::edit},
    {"delete", &Profile::delete_},
    {"authorize", &Profile::authorize},
    {"roleMenuCode", &Profile::roleMenuCode},
    {"roleMenuDescription", &Profile::roleMenuDescription},
    {"parentId", &Profile::parentId},
};

}  // namespace

// Members take their in-class values before the body runs, so whatever readFields leaves untouched
// ends up false, 0 or empty.
UserProfileDetails::UserProfileDetails(const Value& dictionary) {
  // *this is the object that the table's member pointers are applied to.
  readFields(dictionary, *this, {kFields});
}

}  // namespace tallowmere
