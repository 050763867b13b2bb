#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The signed-in user, from the sign-in answer's top-level object. The parser sets every field it
// reads; the three equipment-office fields are never read here and are filled only when the
// user is rebuilt from the saved settings or an office is chosen.
struct LoginDetails {
  std::optional<std::string> count;
  std::optional<std::string> culture;
  std::optional<std::string> defaultCompany;
  std::optional<std::string> defaultServCenter;
  std::optional<std::string> defaultServCenterDesc;
  std::optional<std::string> email;
  std::optional<std::string> employeeCode;
  std::optional<std::string> employeeName;
  std::optional<std::string> jwtToken;
  std::optional<bool> isActive;
  std::int64_t roleId = 0;
  std::optional<std::string> roleName;
  std::optional<std::string> tenantCode;
  std::optional<std::string> timeZone;
  std::optional<std::int64_t> userId;
  std::optional<std::string> userName;
  std::optional<std::string> profileImage;
  std::optional<bool> showIntroScreen;
  std::optional<bool> syncConfigSettings;
  std::optional<bool> syncRoleAuthorization;
  std::optional<std::string> shortTimeZone;
  std::optional<std::string> defaultEquipmentOfficeCode;
  std::optional<std::string> defaultEquipmentOfficeDesc;
  std::optional<std::string> defaultEquipmentOfficeServiceCenter;

  LoginDetails() = default;
  // A value that is not an object reads as an empty one.
  explicit LoginDetails(const platform::json::Value& dictionary);
};

}  // namespace tallowmere
