/*
 * Tests AppManager::loadSavedUser, which builds a LoginDetails from UserDefaults keys. Each test
 * creates its own TempHome so the defaults start empty. A missing key, or a value stored with a
 * type other than the one read, gives the field's default: 0, "", or true for the three flags.
 */
#include <gtest/gtest.h>

#include "app/core/AppManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using tallowmere::AppManager;
using tallowmere::LoginDetails;

// With nothing stored, ids are 0 and every text is "". showIntroScreen and the two sync flags
// default to true, and the optional fields stay unset.
TEST(LoadSavedUser, WithNobodyStoredGivesIdZeroEmptyTextsAndTheFlagsTrue) {
  TempHome home;
  LoginDetails user = AppManager::shared().loadSavedUser();
  EXPECT_EQ(user.userId, 0);
  EXPECT_EQ(user.roleId, 0);
  for (const auto* text :
       {&user.userName, &user.email, &user.employeeCode, &user.employeeName, &user.jwtToken,
        &user.defaultCompany, &user.defaultServCenter, &user.defaultServCenterDesc, &user.culture,
        &user.profileImage, &user.roleName, &user.shortTimeZone, &user.defaultEquipmentOfficeCode,
        &user.defaultEquipmentOfficeDesc, &user.defaultEquipmentOfficeServiceCenter}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(user.showIntroScreen, true);
  EXPECT_EQ(user.syncConfigSettings, true);
  EXPECT_EQ(user.syncRoleAuthorization, true);
  EXPECT_FALSE(user.count);
  EXPECT_FALSE(user.isActive);
  EXPECT_FALSE(user.tenantCode);
  EXPECT_FALSE(user.timeZone);
}

// Key names differ in case, such as "UserId", "roleId" and "employeeName", so each key must be
// written exactly as it is read.
TEST(LoadSavedUser, ReadsEachKeyAndIgnoresValuesOfAnotherType) {
  TempHome home;
  auto& defaults = platform::UserDefaults::standard();
  defaults.setInteger("UserId", 42);
  defaults.setString("UserName", "jdoe");
  defaults.setString("UserEmail", "j@example.com");
  defaults.setString("EmployeeCode", "E7");
  defaults.setString("employeeName", "Jo Doe");
  defaults.setString("DefaultCompany", "ACME");
  defaults.setString("DefaultServiceCenter", "SC1");
  defaults.setString("DefaultServiceCenterDesc", "North");
  defaults.setString("Culture", "fr");
  defaults.setString("roleName", "Tech");
  defaults.setInteger("roleId", 3);
  defaults.setString("shortTimeZone", "CET");
  defaults.setString("defaultEquipmentOfficeCode", "EO1");
  defaults.setBool("showIntroScreen", false);
  defaults.setString("syncConfigSettings", "false");  // not a flag: reads as true
  defaults.setInteger("ProfileImage", 5);             // not text: reads as ""
  LoginDetails user = AppManager::shared().loadSavedUser();
  EXPECT_EQ(user.userId, 42);
  EXPECT_EQ(user.userName, "jdoe");
  EXPECT_EQ(user.email, "j@example.com");
  EXPECT_EQ(user.employeeCode, "E7");
  EXPECT_EQ(user.employeeName, "Jo Doe");
  EXPECT_EQ(user.defaultCompany, "ACME");
  EXPECT_EQ(user.defaultServCenter, "SC1");
  EXPECT_EQ(user.defaultServCenterDesc, "North");
  EXPECT_EQ(user.culture, "fr");
  EXPECT_EQ(user.roleName, "Tech");
  EXPECT_EQ(user.roleId, 3);
  EXPECT_EQ(user.shortTimeZone, "CET");
  EXPECT_EQ(user.defaultEquipmentOfficeCode, "EO1");
  EXPECT_EQ(user.showIntroScreen, false);
  EXPECT_EQ(user.syncConfigSettings, true);
  EXPECT_EQ(user.profileImage, "");

  // An integer key holding text reads as 0, not as the number in the text.
  defaults.setString("UserId", "42");  // text, not an integer
  EXPECT_EQ(AppManager::shared().loadSavedUser().userId, 0);
}

}  // namespace
}  // namespace tests
