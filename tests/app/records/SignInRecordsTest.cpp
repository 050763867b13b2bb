/*
 * Checks that the sign-in records read each field from its own key of a parsed JSON answer, and
 * fall back to a per-field default when the key is missing or holds another type. LoginDetails,
 * RoleAuthorizationItem, MenuItem, ADEnvironmentDetails and UserProfileDetails are each built
 * straight from one Value. The static parse functions turn an array into a vector in server order.
 * The list parsers differ on non-object elements: configurations and service-order rights keep an
 * all-default row in its place, while localizations drop it. Each test builds its records from
 * literal Values and shares no state.
 */
#include <gtest/gtest.h>

#include "app/model/ADEnvironmentDetails.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/LocalizationDetails.h"
#include "app/model/LoginDetails.h"
#include "app/model/MenuItem.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/UserProfileDetails.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// With an empty object the texts come out empty, isActive is false and both ids are 0, but three
// flags default to true and shortTimeZone to "UTC". So a record built from nothing already asks
// for the intro screen and both syncs.
TEST(LoginDetailsTest, MissingValuesTakeTheSignInDefaults) {
  const LoginDetails user(Value::object());
  // Pointers to the fourteen string members let one loop check them all; a string member added to
  // LoginDetails with an empty default belongs in this list.
  for (const auto* text : {&user.count, &user.culture, &user.defaultCompany,
                           &user.defaultServCenter, &user.defaultServCenterDesc, &user.email,
                           &user.employeeCode, &user.employeeName, &user.jwtToken, &user.roleName,
                           &user.tenantCode, &user.timeZone, &user.userName, &user.profileImage}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(user.isActive, false);
  EXPECT_EQ(user.userId, 0);
  EXPECT_EQ(user.roleId, 0);
  EXPECT_EQ(user.showIntroScreen, true);
  EXPECT_EQ(user.syncConfigSettings, true);
  EXPECT_EQ(user.syncRoleAuthorization, true);
  EXPECT_EQ(user.shortTimeZone, "UTC");
}

// These are the four fields whose defaults differ from their type's zero value: a sent false or ""
// must survive instead of being replaced by true or "UTC", and only a value of the field's own
// JSON type counts as sent.
TEST(LoginDetailsTest, SentFalseAndEmptyAreKeptWhereDefaultsDiffer) {
  struct Case {
    Value answer;
    // One expected value shared by all three flags of a case.
    bool flags;
    std::string shortTimeZone;
  };
  const Case cases[] = {
      {{{"showIntroScreen", false},
        {"syncConfigSettings", false},
        {"syncRoleAuthorization", false},
        {"shortTimeZone", ""}},
       false,
       ""},
      {{{"showIntroScreen", true},
        {"syncConfigSettings", true},
        {"syncRoleAuthorization", true},
        {"shortTimeZone", "IST"}},
       true,
       "IST"},
      // Not of the field's type: read as missing, so the defaults stand.
      {{{"showIntroScreen", 0},
        {"syncConfigSettings", "false"},
        {"syncRoleAuthorization", nullptr},
        {"shortTimeZone", 5}},
       true,
       "UTC"},
  };
  // Each failure prints the answer's dump, since the cases carry no names.
  for (const auto& c : cases) {
    const LoginDetails user(c.answer);
    EXPECT_EQ(user.showIntroScreen, c.flags) << c.answer.dump();
    EXPECT_EQ(user.syncConfigSettings, c.flags) << c.answer.dump();
    EXPECT_EQ(user.syncRoleAuthorization, c.flags) << c.answer.dump();
    EXPECT_EQ(user.shortTimeZone, c.shortTimeZone) << c.answer.dump();
  }
}

// Every text, flag and number the answer carries lands in its field unchanged, count included,
// which is kept as the text "3". The three equipment-office keys are sent too, yet those fields
// stay unset, so the constructor does not read them.
TEST(LoginDetailsTest, ReadsTheUserAndNeverTheEquipmentOffice) {
  const LoginDetails user(Value::parse(R"({
    "count": "3", "culture": "en-US", "defaultCompany": "C1", "defaultServCenter": "SC1",
    "defaultServCenterDesc": "Main", "email": "a@b.c", "employeeCode": "E7",
    "employeeName": "Ann", "jwtToken": "tok", "isActive": true, "roleId": 4, "roleName": "Tech",
    "tenantCode": "T", "timeZone": "Europe/Oslo", "userId": 42, "userName": "ann",
    "profileImage": "p.png", "shortTimeZone": "CET",
    "defaultEquipmentOfficeCode": "EO", "defaultEquipmentOfficeDesc": "Office",
    "defaultEquipmentOfficeServiceCenter": "SC9"
  })"));
  EXPECT_EQ(user.count, "3");
  EXPECT_EQ(user.culture, "en-US");
  EXPECT_EQ(user.defaultCompany, "C1");
  EXPECT_EQ(user.defaultServCenter, "SC1");
  EXPECT_EQ(user.defaultServCenterDesc, "Main");
  EXPECT_EQ(user.email, "a@b.c");
  EXPECT_EQ(user.employeeCode, "E7");
  EXPECT_EQ(user.employeeName, "Ann");
  EXPECT_EQ(user.jwtToken, "tok");
  EXPECT_EQ(user.isActive, true);
  EXPECT_EQ(user.roleId, 4);
  EXPECT_EQ(user.roleName, "Tech");
  EXPECT_EQ(user.tenantCode, "T");
  EXPECT_EQ(user.timeZone, "Europe/Oslo");
  EXPECT_EQ(user.userId, 42);
  EXPECT_EQ(user.userName, "ann");
  EXPECT_EQ(user.profileImage, "p.png");
  EXPECT_EQ(user.shortTimeZone, "CET");
  EXPECT_FALSE(user.defaultEquipmentOfficeCode);
  EXPECT_FALSE(user.defaultEquipmentOfficeDesc);
  EXPECT_FALSE(user.defaultEquipmentOfficeServiceCenter);
}

// An array is treated as an empty object: the userId 1 inside its element is never reached, so the
// answer gives exactly the defaults of the first test.
TEST(LoginDetailsTest, AnAnswerThatIsNoObjectReadsAsAnEmptyOne) {
  const LoginDetails user(Value::array({Value{{"userId", 1}}}));
  EXPECT_EQ(user.userId, 0);
  EXPECT_EQ(user.email, "");
  EXPECT_EQ(user.showIntroScreen, true);
  EXPECT_EQ(user.shortTimeZone, "UTC");
}

// parseConfigurations yields one row per array element in the same order, so the string element
// becomes the all-default row at index 1 rather than being dropped, and createdOn stays the raw
// text sent.
TEST(SignInListsTest, ConfigurationRowsKeepServerOrderAndReadEveryField) {
  const auto rows = AppConfigDetails::parseConfigurations(Value::parse(R"([
    {"configurationId": 7, "key": "GoogleAnalyticServices", "value": "true", "description": "d",
     "groupName": "g", "createdOn": "2024-01-02T03:04:05", "createdBy": "cb",
     "modifiedOn": "m", "modifiedBy": "mb", "tenantCode": "T", "enumData": "e"},
    "not an object",
    {"key": "second"}
  ])"));
  ASSERT_EQ(rows.size(), 3u);
  const auto& first = rows[0];
  EXPECT_EQ(first.configurationId, 7);
  EXPECT_EQ(first.key, "GoogleAnalyticServices");
  EXPECT_EQ(first.value, "true");
  EXPECT_EQ(first.description, "d");
  EXPECT_EQ(first.groupName, "g");
  EXPECT_EQ(first.createdOn, "2024-01-02T03:04:05");
  EXPECT_EQ(first.createdBy, "cb");
  EXPECT_EQ(first.modifiedOn, "m");
  EXPECT_EQ(first.modifiedBy, "mb");
  EXPECT_EQ(first.tenantCode, "T");
  EXPECT_EQ(first.enumData, "e");
  // The non-object element, with every field at its default.
  EXPECT_EQ(rows[1].key, "");
  EXPECT_EQ(rows[1].configurationId, 0);
  // A row that sends only its key still reads it, the rest defaulting.
  EXPECT_EQ(rows[2].key, "second");
}

// The number 42 becomes an unauthorized right with empty texts, which keeps both the count of two
// and the server's positions.
TEST(SignInListsTest, ServiceOrderRightOfANonObjectIsAllDefaults) {
  const auto rights = SOAuthorizationDetails::parseAuthorizations(Value::parse(
      R"([42, {"company": "C", "activityName": "Inspect", "activityNo": 12, "isAuthorized": true}])"));
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_EQ(rights[0].company, "");
  EXPECT_EQ(rights[0].activityName, "");
  EXPECT_EQ(rights[0].activityNo, 0);
  EXPECT_FALSE(rights[0].isAuthorized);
  EXPECT_EQ(rights[1].company, "C");
  EXPECT_EQ(rights[1].activityName, "Inspect");
  EXPECT_EQ(rights[1].activityNo, 12);
  EXPECT_TRUE(rights[1].isAuthorized);
}

// Both types are built from a single Value rather than from a list.
TEST(SignInListsTest, RoleRightsAndMenuItemsReadOneElementEach) {
  const RoleAuthorizationItem right(Value::parse(
      R"({"roleMenuId": 3, "parentId": 1, "authorize": true, "roleMenuCode": "SRCH",
          "roleMenuDescription": "Search"})"));
  EXPECT_EQ(right.roleMenuId, 3);
  EXPECT_EQ(right.parentId, 1);
  EXPECT_TRUE(right.authorize);
  EXPECT_EQ(right.roleMenuCode, "SRCH");
  EXPECT_EQ(right.roleMenuDescription, "Search");

  const MenuItem item(Value::parse(
      R"({"type": "2", "title": "Scan", "activeImage": "a.png", "inactiveImage": "i.png"})"));
  EXPECT_EQ(item.type, "2");
  EXPECT_EQ(item.title, "Scan");
  EXPECT_EQ(item.activeImage, "a.png");
  EXPECT_EQ(item.inactiveImage, "i.png");

  // Null, a number, a string and an array each give an all-default right and an untitled menu
  // item.
  for (const Value& notAnObject : {Value(), Value(5), Value("x"), Value::array()}) {
    const RoleAuthorizationItem none(notAnObject);
    EXPECT_EQ(none.roleMenuId, 0);
    EXPECT_FALSE(none.authorize);
    EXPECT_EQ(none.roleMenuCode, "");
    EXPECT_EQ(MenuItem(notAnObject).title, "");
  }
}

// Unlike the configuration and right lists, parseLocalizations drops the non-object 7, so one text
// remains, with its three missing strings set to "".
TEST(LocalizationDetailsTest, SkipsNonObjectsAndDefaultsMissingTexts) {
  const auto texts =
      LocalizationDetails::parseLocalizations(Value::parse(R"([7, {"resourceKey": "lblTitle"}])"));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].resourceKey, "lblTitle");
  EXPECT_EQ(texts[0].resourceValue, "");
  EXPECT_EQ(texts[0].createdOn, "");
  EXPECT_EQ(texts[0].modifiedOn, "");

  const auto full = LocalizationDetails::parseLocalizations(Value::parse(
      R"([{"resourceKey": "k", "resourceValue": "v", "createdOn": "c", "modifiedOn": "m"}])"));
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].resourceValue, "v");
  EXPECT_EQ(full[0].createdOn, "c");
  EXPECT_EQ(full[0].modifiedOn, "m");
}

// The nested keys map to differently spelt fields: iOSRedirectURI to redirectURI, clientID to
// clientId, instanceURL to instanceUrl and tenantID to tenantId.
TEST(ADEnvironmentDetailsTest, ReadsTheEnvironmentAndHandsOnTheAzureSettings) {
  const ADEnvironmentDetails env(Value::parse(R"({
    "appImage": "img", "adEnabled": true, "environment": "prod", "email": "e",
    "lastActivityDate": "l", "password": "p", "rememberMe": true, "tenantCode": "T",
    "userName": "u", "version": "1.2", "versionCode": "12", "validationType": "AD",
    "appImageModifiedDate": "d", "isAzureAD": true,
    "azureConfiguration": {"iOSRedirectURI": "msauth://x", "clientID": "cid",
                           "instanceURL": "https://login.example", "tenantID": "tid"}
  })"));
  EXPECT_EQ(env.appImage, "img");
  EXPECT_TRUE(env.adEnabled);
  EXPECT_EQ(env.environment, "prod");
  EXPECT_EQ(env.email, "e");
  EXPECT_EQ(env.lastActivityDate, "l");
  EXPECT_EQ(env.password, "p");
  EXPECT_TRUE(env.rememberMe);
  EXPECT_EQ(env.tenantCode, "T");
  EXPECT_EQ(env.userName, "u");
  EXPECT_EQ(env.version, "1.2");
  EXPECT_EQ(env.versionCode, "12");
  EXPECT_EQ(env.validationType, "AD");
  EXPECT_EQ(env.appImageModifiedDate, "d");
  EXPECT_TRUE(env.isAzureAD);
  EXPECT_EQ(env.azureConfiguration.redirectURI, "msauth://x");
  EXPECT_EQ(env.azureConfiguration.clientId, "cid");
  EXPECT_EQ(env.azureConfiguration.instanceUrl, "https://login.example");
  EXPECT_EQ(env.azureConfiguration.tenantId, "tid");
}

// The four Azure fields are optional. They stay unset when azureConfiguration is missing, null, a
// string or an array. They all become "" once it is an object, even an empty one or one whose
// clientID is 5 and tenantID null. So the kind of the container, not its keys, decides between
// unset and empty.
TEST(ADEnvironmentDetailsTest, AzureSettingsAbsentWithoutAnObjectAndEmptyWithOne) {
  struct Case {
    Value answer;
    // Expected value of all four fields: nullopt for unset, "" for present but empty.
    std::optional<std::string> each;
  };
  const Case cases[] = {
      {Value::object(), std::nullopt},
      {{{"azureConfiguration", nullptr}}, std::nullopt},
      {{{"azureConfiguration", "x"}}, std::nullopt},
      {{{"azureConfiguration", Value::array()}}, std::nullopt},
      {{{"azureConfiguration", Value::object()}}, ""},
      {{{"azureConfiguration", {{"clientID", 5}, {"tenantID", nullptr}}}}, ""},
  };
  for (const auto& c : cases) {
    const AzureConfiguration azure = ADEnvironmentDetails(c.answer).azureConfiguration;
    EXPECT_EQ(azure.redirectURI, c.each) << c.answer.dump();
    EXPECT_EQ(azure.clientId, c.each) << c.answer.dump();
    EXPECT_EQ(azure.instanceUrl, c.each) << c.answer.dump();
    EXPECT_EQ(azure.tenantId, c.each) << c.answer.dump();
  }
}

// A field read from the wrong key would show that key's name or number in the failure, because no
// two sent values are alike.
TEST(UserProfileDetailsTest, EachFieldComesFromItsOwnKey) {
  // Every text key sent as its own name, every integer as its position, every flag as true.
  const Value answer = Value::parse(R"({
    "technicianType": "technicianType", "employeeName": "employeeName", "empCompany": "empCompany",
    "isNonServiceEmp": true, "isActive": true,
    "rezivavDistributerId": "rezivavDistributerId", "rezivavUserId": "rezivavUserId",
    "shift": "shift", "mobileView": "mobileView", "mobileDeviceToken": "mobileDeviceToken",
    "mobileDeviceType": "mobileDeviceType", "createdOn": "createdOn", "createdBy": "createdBy",
    "modifiedOn": "modifiedOn", "modifiedBy": "modifiedBy", "totalCount": 16,
    "isADUser": "isADUser", "listComServCentr": "listComServCentr", "listCulture": "listCulture",
    "userExists": true, "validateLnk": true, "userId": 22, "userName": "userName",
    "employeeCode": "employeeCode", "roleId": 25, "culture": "culture", "timeZone": "timeZone",
    "defaultServCenter": "defaultServCenter", "defaultCompany": "defaultCompany",
    "tenantCode": "tenantCode", "utcTime": "utcTime", "count": 32, "email": "email",
    "jwtToken": "jwtToken", "lastActivityDate": "lastActivityDate", "vdPath": "vdPath",
    "roleAuthorizationId": 37, "roleName": "roleName", "roleDescription": "roleDescription",
    "roleMenuId": 40, "view": true, "new": true, "edit": true, "delete": true, "authorize": true,
    "roleMenuCode": "roleMenuCode", "roleMenuDescription": "roleMenuDescription", "parentId": 48
  })");
  const UserProfileDetails p(answer);
  // Copies of the fields, each paired with the key it should come from.
  const std::pair<std::string, std::string> texts[] = {
      {p.technicianType, "technicianType"},
      {p.employeeName, "employeeName"},
      {p.empCompany, "empCompany"},
      {p.rezivavDistributerId, "rezivavDistributerId"},
      {p.rezivavUserId, "rezivavUserId"},
      {p.shift, "shift"},
      {p.mobileView, "mobileView"},
      {p.mobileDeviceToken, "mobileDeviceToken"},
      {p.mobileDeviceType, "mobileDeviceType"},
      {p.createdOn, "createdOn"},
      {p.createdBy, "createdBy"},
      {p.modifiedOn, "modifiedOn"},
      {p.modifiedBy, "modifiedBy"},
      {p.isADUser, "isADUser"},
      {p.listComServCentr, "listComServCentr"},
      {p.listCulture, "listCulture"},
      {p.userName, "userName"},
      {p.employeeCode, "employeeCode"},
      {p.culture, "culture"},
      {p.timeZone, "timeZone"},
      {p.defaultServCenter, "defaultServCenter"},
      {p.defaultCompany, "defaultCompany"},
      {p.tenantCode, "tenantCode"},
      {p.utcTime, "utcTime"},
      {p.email, "email"},
      {p.jwtToken, "jwtToken"},
      {p.lastActivityDate, "lastActivityDate"},
      {p.vdPath, "vdPath"},
      {p.roleName, "roleName"},
      {p.roleDescription, "roleDescription"},
      {p.roleMenuCode, "roleMenuCode"},
      {p.roleMenuDescription, "roleMenuDescription"},
  };
  for (const auto& [field, key] : texts) EXPECT_EQ(field, key);
  const std::pair<std::int64_t, std::int64_t> integers[] = {
      {p.totalCount, 16},          {p.userId, 22},     {p.roleId, 25},   {p.count, 32},
      {p.roleAuthorizationId, 37}, {p.roleMenuId, 40}, {p.parentId, 48},
  };
  for (const auto& [field, sent] : integers) EXPECT_EQ(field, sent);
  // new_ and delete_ hold the keys "new" and "delete", which are C++ keywords and cannot be member
  // names.
  for (bool flag : {p.isNonServiceEmp, p.isActive, p.userExists, p.validateLnk, p.view, p.new_,
                    p.edit, p.delete_, p.authorize}) {
    EXPECT_TRUE(flag);
  }
}

// isADUser, listComServCentr and listCulture are text fields, so true, an array and an object all
// read as "". Here count is an integer, unlike LoginDetails::count, so the text "5" gives 0.
TEST(UserProfileDetailsTest, TextFieldsNamedLikeFlagsOrListsTakeOnlyText) {
  const UserProfileDetails p(Value::parse(
      R"({"isADUser": true, "listComServCentr": ["SC1"], "listCulture": {"en": 1}, "count": "5"})"));
  EXPECT_EQ(p.isADUser, "");
  EXPECT_EQ(p.listComServCentr, "");
  EXPECT_EQ(p.listCulture, "");
  EXPECT_EQ(p.count, 0);
}

}  // namespace
}  // namespace tallowmere
