/*
 * Tests manager.openFormsForOfflineUnit, which builds one parameter map and one extra map per
 * unit, hands them to the engine to download for offline use, and reports back through a callback
 * that runs on the engine's queue. prepare() blocks on a Signal until that callback fires and
 * returns what it received; applied() then shows the configuration the engine took. The
 * constructor fixes the device zone to Asia/Kolkata and the destructor restores it. The launch
 * map's product fields come from the shown unit rather than from the units list.
 */
#include "app/core/FormsLaunch.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TimeZone.h"
#include "tests/app/core/FormsFixture.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using nlohmann::json;
using platform::forms::FormManager;
using platform::forms::FormRepositoryConfiguration;
using tallowmere::EquipmentByUnitDetails;
using tallowmere::OfflineFormsLaunch;

// What the engine answered, caught on its queue.
struct EngineAnswer {
  // The false default means an answer that never arrives reads as a failure.
  bool success = false;
  json value;
  std::string message;
};

class FormsOfflineUnitTest : public FormsTest {
 protected:
  FormsOfflineUnitTest() {
    platform::text::TimeZone::setCurrentForTesting(
        platform::text::TimeZone::withIdentifier("Asia/Kolkata"));
    showUnit();
  }
  ~FormsOfflineUnitTest() override { platform::text::TimeZone::setCurrentForTesting(std::nullopt); }

  // Every field is derived from unitNo so maps from different units can be told apart; "U-2" gives
  // manufacturer "M-U-2" and customer "CU-U-2".
  static EquipmentByUnitDetails::ConfigurationInfo unit(const std::string& unitNo) {
    EquipmentByUnitDetails::ConfigurationInfo info;
    info.unitNo = unitNo;
    info.manufacturer = "M-" + unitNo;
    info.productCategory = "PC-" + unitNo;
    info.customerCode = "CU-" + unitNo;
    info.modelCode = "MOD-" + unitNo;
    info.equipmentType = "Model";
    info.productLine = "PL-" + unitNo;
    return info;
  }

  OfflineFormsLaunch offlineLaunch(std::vector<EquipmentByUnitDetails::ConfigurationInfo> units) {
    OfflineFormsLaunch launch;
    launch.unitNo = "U-1";
    launch.serialNumber = "SN-1";
    // unitNumbers is fixed whatever units are passed, so the extra parameters show the launch's
    // list and not the units'.
    launch.unitNumbers = {"U-1", "U-2"};
    launch.launchType = 2;
    launch.units = std::move(units);
    return launch;
  }

  // The callback captures by reference and runs on the engine's queue. wait() holds this stack
  // frame alive until raise(). If wait() returns false the test fails and the default answer is
  // returned.
  EngineAnswer prepare(const OfflineFormsLaunch& launch) {
    EngineAnswer answer;
    Signal answered;
    manager.openFormsForOfflineUnit(
        launch, [&](bool success, const json& value, const std::string& message) {
          answer = {success, value, message};
          answered.raise();
        });
    EXPECT_TRUE(answered.wait());
    return answer;
  }
};

// Each unit gets one entry in both lists, in order. Every extra map carries the launch's unitNo
// U-1, not the unit's own. tenantCode comes from the configured rows. The engine keeps each unit's
// map in offlineUnits(), and the call sequence ends in downloadForOffline instead of startEngine.
TEST_F(FormsOfflineUnitTest, EachUnitGetsItsMapsAndTheEngineKeepsThem) {
  signIn();
  configure();
  const auto answer = prepare(offlineLaunch({unit("U-1"), unit("U-2"), unit("U-3")}));

  EXPECT_TRUE(answer.success);
  EXPECT_EQ(answer.message, "");
  EXPECT_EQ(answer.value, (json{{"units", {"U-1", "U-2", "U-3"}}}));
  const auto settings = applied();
  ASSERT_EQ(settings["unitParameterList"].size(), 3u);
  ASSERT_EQ(settings["unitExtraParameterList"].size(), 3u);
  EXPECT_EQ(settings["unitParameterList"][1], (json{{"checkListId", ""},
                                                    {"activityId", "0"},
                                                    {"company", "C100"},
                                                    {"jobCode", ""},
                                                    {"languauge", "en-US"},
                                                    {"manufacturer", "M-U-2"},
                                                    {"moduleId", "2"},
                                                    {"productCategory", "PC-U-2"},
                                                    {"segmentType", ""},
                                                    {"serviceCenter", "SC7"},
                                                    {"serviceType", ""},
                                                    {"tenantCode", "T01"},
                                                    {"businessPartnerId", "CU-U-2"},
                                                    {"modelCode", "MOD-U-2"},
                                                    {"serviceOrder", ""},
                                                    {"serviceSegment", ""},
                                                    {"unitNo", "U-2"},
                                                    {"EquipmentType", "Model"},
                                                    {"productLine", "PL-U-2"}}));
  for (const auto& extra : settings["unitExtraParameterList"]) {
    EXPECT_EQ(
        extra,
        (json{{"ServiceOrder", ""}, {"ListServiceSegment", json::array()}, {"UnitNo", "U-1"}}));
  }
  EXPECT_EQ(FormManager::sharedInstance().offlineUnits()["U-3"]["modelCode"], "MOD-U-3");
  EXPECT_EQ(engineCalls(),
            (std::vector<std::string>{"beginLaunch", "applyConfiguration", "downloadForOffline"}));
}

// The map has 23 keys and no manufacturerDesc. The offset comes from the device zone, not the
// user's "IST": Sao Paulo at minus 3 hours gives -3 × 3600 = -10800. businessPartnerId stays
// empty.
TEST_F(FormsOfflineUnitTest, LaunchMapHas23KeysFromTheShownUnitAndTheDevicesZone) {
  signIn();  // short time zone "IST", but the device's zone counts here
  platform::text::TimeZone::setCurrentForTesting(
      platform::text::TimeZone::withIdentifier("America/Sao_Paulo"));
  configure();
  auto launch = offlineLaunch({unit("U-1")});
  launch.customerCode = "CU-9";
  launch.productLine = "PL-X";
  launch.equipmentType = "Attachment";
  prepare(launch);
  const auto parameters = applied()["launchParameters"];
  EXPECT_EQ(parameters.size(), 23u);
  EXPECT_FALSE(parameters.contains("manufacturerDesc"));
  EXPECT_EQ(parameters["employeeTimeZoneOffset"], "-10800");
  EXPECT_EQ(parameters["manufacturer"], "CAT");
  EXPECT_EQ(parameters["modelCode"], "320D");
  EXPECT_EQ(parameters["productCategory"], "EXC");
  EXPECT_EQ(parameters["businessPartnerId"], "");
  EXPECT_EQ(parameters["languageCode"], "en-US");
  EXPECT_EQ(parameters["productLine"], "PL-X");
  EXPECT_EQ(parameters["unitEquipmentType"], "Attachment");
  EXPECT_EQ(applied()["customerCode"], "CU-9");
  EXPECT_EQ(applied()["extraParameters"]["unitNumberList"], (json{"U-1", "U-2"}));
}

// The user's "EST" is ignored. The constructor's Asia/Kolkata zone gives 5.5 × 3600 = 19800.
TEST_F(FormsOfflineUnitTest, DeviceOffsetIsTheIndianOneWhateverTheUsersZone) {
  auto user = sampleUser();
  user.shortTimeZone = "EST";
  manager.saveUser(user, std::nullopt, "");
  configure();
  prepare(offlineLaunch({unit("U-1")}));
  EXPECT_EQ(applied()["launchParameters"]["employeeTimeZoneOffset"], "19800");
}

TEST_F(FormsOfflineUnitTest, AnEmptyListStillAsksTheEngine) {
  signIn();
  configure();
  // An empty list still reaches downloadForOffline and answers success, with both lists written as
  // empty arrays.
  const auto answer = prepare(offlineLaunch({}));
  EXPECT_TRUE(answer.success);
  EXPECT_EQ(applied()["unitParameterList"], json::array());
  EXPECT_EQ(applied()["unitExtraParameterList"], json::array());
  EXPECT_EQ(engineCalls().back(), "downloadForOffline");
}

// Offline preparation leaves signInOnly, exitAfterSignIn, roleName and soCreationInErp as they
// were, even with a SOCreationInERP row of "true". The rental context stays as well. optionNumber
// comes out 300 here, where a launch gives 500.
TEST_F(FormsOfflineUnitTest, LeavesTheRunFlagsAndTheRentalContextAlone) {
  signIn();
  configure({{"SOCreationInERP", "true"}});
  auto& configuration = FormRepositoryConfiguration::sharedInstance();
  configuration.signInOnly = true;
  configuration.exitAfterSignIn = true;
  configuration.roleName = "earlier";
  configuration.soCreationInErp = false;
  manager.isRentalUnit = true;
  manager.rentalContractNo.set("RC-1");
  prepare(offlineLaunch({unit("U-1")}));
  const auto settings = applied();
  EXPECT_EQ(settings["signInOnly"], true);
  EXPECT_EQ(settings["exitAfterSignIn"], true);
  EXPECT_EQ(settings["roleName"], "earlier");
  EXPECT_EQ(settings["soCreationInErp"], false);
  EXPECT_EQ(settings["rentalUnit"], true);
  EXPECT_EQ(settings["optionNumber"], 300.0);
  EXPECT_EQ(settings["launchParameters"]["rentalContractNo"], "RC-1");
  EXPECT_TRUE(manager.isRentalUnit);
}

TEST_F(FormsOfflineUnitTest, TheEnginesFailureReachesTheCallerUnchanged) {
  struct Case {
    const char* name;
    bool configured;
    bool offline;
    const char* message;
  };
  // The first case runs on the fresh store with no rows. The second is configured but in forced
  // offline mode. Each returns its FormManager message unchanged, and no unit is kept.
  const std::vector<Case> cases = {
      {"no forms service", false, false, FormManager::notConfiguredMessage},
      {"offline", true, true, FormManager::offlineMessage},
  };
  signIn();
  for (const auto& c : cases) {
    if (c.configured) configure();
    platform::UserDefaults::standard().setBool("IsForceOfflineModeActive", c.offline);
    const auto answer = prepare(offlineLaunch({unit("U-1")}));
    EXPECT_FALSE(answer.success) << c.name;
    EXPECT_EQ(answer.message, c.message) << c.name;
  }
  EXPECT_TRUE(FormManager::sharedInstance().offlineUnits().empty());
}

}  // namespace
}  // namespace tests
