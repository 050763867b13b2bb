#include "app/core/AppManager.h"

#include <optional>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

// Each key is looked up once and used only when it holds the expected type.
std::string storedText(const platform::UserDefaults& defaults, const std::string& key) {
  auto value = defaults.object(key);
  return value && value->is_string() ? value->get<std::string>() : "";
}

std::int64_t storedInteger(const platform::UserDefaults& defaults, const std::string& key) {
  auto value = defaults.object(key);
  return value && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

bool storedFlagOrTrue(const platform::UserDefaults& defaults, const std::string& key) {
  auto value = defaults.object(key);
  return value && value->is_boolean() ? value->get<bool>() : true;
}

}  // namespace

AppManager& AppManager::shared() {
  static AppManager manager;
  return manager;
}

LoginDetails AppManager::loadSavedUser() const {
  const auto& defaults = platform::UserDefaults::standard();
  struct TextField {
    const char* key;
    std::optional<std::string> LoginDetails::*field;
  };
  // The bearer token is a secret and not kept in the defaults; the session's keystore accessor
  // fills `jwtToken`.
  static constexpr TextField textFields[] = {
      {"UserName", &LoginDetails::userName},
      {"UserEmail", &LoginDetails::email},
      {"EmployeeCode", &LoginDetails::employeeCode},
      {"employeeName", &LoginDetails::employeeName},
      {"DefaultCompany", &LoginDetails::defaultCompany},
      {"DefaultServiceCenter", &LoginDetails::defaultServCenter},
      {"DefaultServiceCenterDesc", &LoginDetails::defaultServCenterDesc},
      {"Culture", &LoginDetails::culture},
      {"ProfileImage", &LoginDetails::profileImage},
      {"roleName", &LoginDetails::roleName},
      {"shortTimeZone", &LoginDetails::shortTimeZone},
      {"defaultEquipmentOfficeCode", &LoginDetails::defaultEquipmentOfficeCode},
      {"defaultEquipmentOfficeDesc", &LoginDetails::defaultEquipmentOfficeDesc},
      {"defaultEquipmentOfficeServiceCenter", &LoginDetails::defaultEquipmentOfficeServiceCenter},
  };
  LoginDetails user;
  for (const auto& [key, field] : textFields) user.*field = storedText(defaults, key);
  user.jwtToken = "";
  user.userId = storedInteger(defaults, "UserId");
  user.roleId = storedInteger(defaults, "roleId");
  user.showIntroScreen = storedFlagOrTrue(defaults, "showIntroScreen");
  user.syncConfigSettings = storedFlagOrTrue(defaults, "syncConfigSettings");
  user.syncRoleAuthorization = storedFlagOrTrue(defaults, "syncRoleAuthorization");
  return user;
}

}  // namespace tallowmere
