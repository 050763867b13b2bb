#pragma once
#include <cstdint>
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// One role-menu right: one element of the sign-in answer's "roleAuthorizations".
struct RoleAuthorizationItem {
  std::int32_t roleMenuId = 0;
  std::int32_t parentId = 0;
  bool authorize = false;
  std::string roleMenuCode;
  std::string roleMenuDescription;

  RoleAuthorizationItem() = default;
  // An element that is not an object gives all defaults.
  explicit RoleAuthorizationItem(const platform::json::Value& json);
};

}  // namespace tallowmere
