#include <gtest/gtest.h>

#include "app/model/CoreDataManager.h"
#include "app/model/Role_Authorization.h"
#include "app/shell/RoleActivityCode.h"
#include "tests/app/shell/ShellFixture.h"

namespace tests {
namespace {

using tallowmere::RoleActivityCode;
using tallowmere::RoleMenuGroup;

TEST(RoleActivityCodeTest, RawValuesInTheServersOrder) {
  const std::vector<std::string_view> expected = {"PerformActions",
                                                  "EquipmentHistory",
                                                  "DownloadPdf",
                                                  "ResendEmail",
                                                  "RegenerateSo",
                                                  "RentReady",
                                                  "BarcodeScan",
                                                  "AddEquipment",
                                                  "DownloadEquipment",
                                                  "SyncOffline",
                                                  "Sync",
                                                  "Delete",
                                                  "InprogressAct",
                                                  "Continue",
                                                  "Submit",
                                                  "Chat",
                                                  "AllowCycleCount",
                                                  "AllowMultipleCycleCount",
                                                  "Troubleshoot",
                                                  "CollectDiagnosis",
                                                  "TestNetworkSpeed",
                                                  "TestPushNotification",
                                                  "EnableNotification",
                                                  "EnableLocation",
                                                  "ReplaceMeter",
                                                  "UpdateMeter"};
  std::vector<std::string_view> values;
  for (const auto code : tallowmere::allRoleActivityCodes()) values.push_back(rawValue(code));
  EXPECT_EQ(values, expected);
  EXPECT_EQ(rawValue(RoleMenuGroup::group14), 14);
  EXPECT_EQ(rawValue(RoleMenuGroup::group22), 22);
  EXPECT_EQ(rawValue(RoleMenuGroup::group25), 25);
}

using RoleGrantTest = ShellTest;

TEST_F(RoleGrantTest, GroupsAndExactCodesDecide) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  EXPECT_FALSE(isActivityAuthorized(RoleActivityCode::CollectDiagnosis)) << "no rows at all";
  const auto row = [](std::int32_t group, bool granted, const char* code) {
    tallowmere::RoleAuthorizationItem item;
    item.parentId = group;
    item.authorize = granted;
    item.roleMenuCode = code;
    return item;
  };
  tallowmere::Role_Authorization::replaceList(
      {row(25, false, "Delete"), row(22, true, "Delete"), row(14, true, "collectdiagnosis"),
       row(14, false, "BarcodeScan"), row(14, true, "BarcodeScan")},
      context);

  EXPECT_FALSE(isActivityAuthorized(RoleActivityCode::Delete, RoleMenuGroup::group25));
  EXPECT_TRUE(isActivityAuthorized(RoleActivityCode::Delete, RoleMenuGroup::group22));
  EXPECT_FALSE(isActivityAuthorized(RoleActivityCode::Delete)) << "the first row of any group";
  EXPECT_FALSE(isActivityAuthorized(RoleActivityCode::CollectDiagnosis)) << "letter case differs";
  EXPECT_FALSE(isActivityAuthorized(RoleActivityCode::BarcodeScan)) << "the first row decides";
}

}  // namespace
}  // namespace tests
