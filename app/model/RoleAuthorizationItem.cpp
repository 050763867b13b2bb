/*
 * Reads one role-menu right from a sign-in element through a field table, each field by its
 * member's type.
 */
#include "app/model/RoleAuthorizationItem.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;

namespace {

// roleMenuId and parentId are read as 32-bit integers, so a number outside that range gives 0;
// authorize needs a JSON boolean.
constexpr Field<RoleAuthorizationItem> kFields[] = {
    {"roleMenuId", &RoleAuthorizationItem::roleMenuId},
    {"parentId", &RoleAuthorizationItem::parentId},
    {"authorize", &RoleAuthorizationItem::authorize},
    {"roleMenuCode", &RoleAuthorizationItem::roleMenuCode},
    {"roleMenuDescription", &RoleAuthorizationItem::roleMenuDescription},
};

}  // namespace

RoleAuthorizationItem::RoleAuthorizationItem(const Value& json) {
  readFields(json, *this, {kFields});
}

}  // namespace tallowmere
