/*
 * Tests how a launch from a unit turns into the configuration the forms engine receives. Each test
 * writes service rows with configure(), starts a launch through manager.launchForms,
 * launchFormsForRentalOrder or launchFormsForUnit, and then calls settle() so the engine's answers
 * and their queued work run. It then reads applied() for the configuration the engine took last,
 * and engineCalls() for the order of its calls. The fixture shows a unit (CAT / Caterpillar, 320D,
 * EXC) before every test, and launch fields left empty take that unit's values. The rental
 * context, sync state and rent-ready rules are state on manager, checked before and after
 * launches.
 */
#include <gmock/gmock.h>

#include "app/core/FormsLaunch.h"
#include "app/model/CoreDataManager.h"
#include "app/model/RentalInfoList.h"
#include "app/model/Unit_Details.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/text/TimeZone.h"
#include "tests/app/core/FormsFixture.h"

namespace tests {
namespace {

using nlohmann::json;
using tallowmere::EquipmentByUnitDetails;
using tallowmere::FormsLaunch;
using ::testing::HasSubstr;
using ::testing::Not;

class FormsLaunchTest : public FormsTest {
 protected:
  // Showing the unit in the constructor means every test starts with product fields that empty
  // launch fields fall back to.
  FormsLaunchTest() { showUnit(); }

  // A launch for actions on unit U-100 from the container.
  FormsLaunch unitLaunch() const {
    // manufacturer and modelCode stay empty so the shown unit fills them; the other fields are the
    // values the tests expect to see echoed into the launch map and the settings.
    FormsLaunch launch;
    launch.unitNo = "U-100";
    launch.serialNumber = "SN-9";
    launch.customerCode = "CU-5";
    launch.productLine = "PL-1";
    launch.equipmentType = "Model";
    launch.viewController = container;
    // The first test expects this value back as settings["launchType"]; later tests change it to 2
    // or 3 to pick other rules.
    launch.launchType = 4;
    launch.businessPartnerId = "BP-3";
    return launch;
  }

  void launch(const FormsLaunch& launch) {
    // applied() reflects this launch only after settle(), because the engine answers and queues
    // its follow-up work on the main queue.
    manager.launchForms(launch);
    settle();
  }

  static std::string journey() {
    // A missing or unreadable journey file gives "", so substring checks fail instead of throwing.
    return platform::readWholeFile(corvina::CorvinaLogManager::shared().logFilePath(
                                       corvina::CorvinaLogManager::userJourney))
        .value_or("");
  }
};

// After sign-in the 24-key map mixes the saved user's company, service center, language and time
// zone, the launch's own fields, the shown unit's product fields and the three rental numbers set
// on manager just before.
TEST_F(FormsLaunchTest, LaunchMapCarriesUserUnitAndTheShownUnitsProductFields) {
  signIn();
  configure();
  manager.rentalContractNo.set("RC-1");
  manager.rentalPositionNo.set("10");
  manager.rentalSequenceNo.set("2");
  const json expected = {{"serviceOrder", ""},
                         {"serviceSegment", ""},
                         {"defaultCompany", "C100"},
                         {"moduleId", "2"},
                         {"unitNo", "U-100"},
                         {"defaultServiceCenterName", "North depot"},
                         {"defaultServiceCenterCode", "SC7"},
                         {"serialNumber", "SN-9"},
                         {"checkListId", ""},
                         {"jobCode", ""},
                         {"languageCode", "en-US"},
                         {"segmentType", ""},
                         {"serviceType", ""},
                         {"employeeTimeZoneOffset", "19800"},  // the user's "IST"
                         {"manufacturer", "CAT"},
                         {"manufacturerDesc", "Caterpillar"},
                         {"businessPartnerId", "BP-3"},
                         {"modelCode", "320D"},
                         {"productCategory", "EXC"},
                         {"rentalContractNo", "RC-1"},
                         {"rentalPositionNo", "10"},
                         {"rentalSequenceNo", "2"},
                         {"productLine", "PL-1"},
                         {"unitEquipmentType", "Model"}};

  launch(unitLaunch());

  const auto settings = applied();
  EXPECT_EQ(settings["launchParameters"], expected);
  // The size check makes an extra key show up as a count mismatch, apart from the value comparison
  // above.
  EXPECT_EQ(settings["launchParameters"].size(), 24u);
  // unitNumberList holds only the launched unit, and isMeterUpdate is false because configure()
  // wrote no MeterUpdate row.
  EXPECT_EQ(settings["extraParameters"],
            (json{{"pageSize", 10}, {"unitNumberList", {"U-100"}}, {"isMeterUpdate", false}}));
  EXPECT_EQ(
      settings["clientCredentials"],
      (json{{"ClientId", "client-7"}, {"ClientSecretKey", "secret-7"}, {"TenantCode", "T01"}}));
  EXPECT_EQ(settings["baseUrl"], "https://forms.example.test/");
  EXPECT_EQ(settings["launchType"], 4);
  EXPECT_EQ(settings["customerCode"], "CU-5");
  EXPECT_EQ(settings["userId"], "4711");
  EXPECT_EQ(settings["userName"], "jdoe");
  EXPECT_EQ(settings["roleName"], "Technician");
  EXPECT_EQ(settings["accessToken"], sampleUser().jwtToken.value());
  EXPECT_EQ(settings["moduleCode"], "QLMR");
  EXPECT_EQ(settings["optionNumber"], 500.0);
  EXPECT_EQ(settings["signInOnly"], false);
  EXPECT_EQ(settings["exitAfterSignIn"], false);
  EXPECT_EQ(settings["restrictActivity"], "none");
  // The engine is told to begin, then given its configuration, and only then started.
  EXPECT_EQ(engineCalls(),
            (std::vector<std::string>{"beginLaunch", "applyConfiguration", "startEngine"}));
}

TEST_F(FormsLaunchTest, GivenProductFieldsWinOverTheShownUnitsOnlyWhenNotEmpty) {
  struct Case {
    const char* manufacturer;
    const char* modelCode;
    const char* expectedManufacturer;
    const char* expectedModel;
  };
  // Each field is chosen on its own: an empty given value takes the shown unit's, and a non-empty
  // one wins. For example {"", "X9"} gives CAT and X9.
  const std::vector<Case> cases = {
      {"", "", "CAT", "320D"}, {"JD", "", "JD", "320D"}, {"", "X9", "CAT", "X9"}};
  configure();
  for (const auto& c : cases) {
    auto picked = unitLaunch();
    picked.manufacturer = c.manufacturer;
    picked.modelCode = c.modelCode;
    launch(picked);
    const auto parameters = applied()["launchParameters"];
    EXPECT_EQ(parameters["manufacturer"], c.expectedManufacturer) << c.manufacturer;
    EXPECT_EQ(parameters["modelCode"], c.expectedModel) << c.modelCode;
  }
}

TEST_F(FormsLaunchTest, DateAndTimeFormatsFallBackAndTimeFormatTurnsTtIntoA) {
  struct Case {
    Rows rows;
    const char* shortDateFormat;
    const char* timeFormat;
  };
  // No TimeFormat row gives the "hh:mm a" default. Each "tt" becomes "a", so "tt HH:mm ttt"
  // becomes "a HH:mm at", where the last "ttt" turns its first two letters into "a" and keeps one
  // "t". An empty TimeFormat row stays empty rather than falling back. A ShortDateFormat row
  // replaces "dd/MMM/yyyy".
  const std::vector<Case> cases = {
      {{}, "dd/MMM/yyyy", "hh:mm a"},
      {{{"TimeFormat", "hh:mm tt"}}, "dd/MMM/yyyy", "hh:mm a"},
      {{{"TimeFormat", "tt HH:mm ttt"}}, "dd/MMM/yyyy", "a HH:mm at"},
      {{{"TimeFormat", ""}, {"ShortDateFormat", "MM-dd-yyyy"}}, "MM-dd-yyyy", ""},
  };
  for (const auto& c : cases) {
    // configure() replaces every row, so each case sees only its own rows and none from the case
    // before.
    configure(c.rows);
    launch(unitLaunch());
    EXPECT_EQ(applied()["shortDateFormat"], c.shortDateFormat);
    EXPECT_EQ(applied()["timeFormat"], c.timeFormat);
  }
}

// Each right follows the authorize flag of its role code. Delete is kept per parent id, so menus
// 22 and 25 get separate answers. Codes never added (ResendEmail, RegenerateSo, Continue) come out
// false.
TEST_F(FormsLaunchTest, RightsFollowTheRoleWithDeleteWithinItsTwoMenus) {
  configure({{"MeterUpdate", "true"}});
  addRole("Delete", 22, false);
  addRole("Delete", 25, true);
  addRole("Sync", 0, true);
  addRole("ReplaceMeter", 0, true);
  addRole("Submit", 0, true);
  addRole("UpdateMeter", 0, true);
  addRole("DownloadPdf", 0, false);

  launch(unitLaunch());

  const auto settings = applied();
  const std::vector<std::pair<const char*, bool>> rights = {
      {"canDeleteUnderMenu25", true},
      {"canDeleteUnderMenu22", false},
      {"canSync", true},
      {"canReplaceMeter", true},
      {"canSubmit", true},
      {"canDownloadPdf", false},
      {"canResendEmail", false},
      {"canRegenerateSo", false},
      {"canContinue", false},
  };
  for (const auto& [right, granted] : rights) EXPECT_EQ(settings[right], granted) << right;
  EXPECT_EQ(settings["extraParameters"]["isMeterUpdate"], true);

  // "True" gives false: only the exact lower-case text "true" turns the meter update on.
  configure({{"MeterUpdate", "True"}});
  launch(unitLaunch());
  EXPECT_EQ(applied()["extraParameters"]["isMeterUpdate"], false) << "only the exact text";
}

TEST_F(FormsLaunchTest, ASwitchWhoseRowIsGoneKeepsItsLastValue) {
  struct Step {
    Rows rows;
    bool salesEnabled;
  };
  // A missing row leaves salesEnabled as the last launch wrote it, and "TRUE" writes false. With
  // duplicate rows the first row decides, so "true" then "false" gives true.
  const std::vector<Step> steps = {
      {{{"EnableSalesFlag", "true"}}, true},
      {{}, true},  // the row was removed: the setting is not written
      {{{"EnableSalesFlag", "TRUE"}}, false},
      {{}, false},
      {{{"EnableSalesFlag", "true"}, {"EnableSalesFlag", "false"}}, true},  // the first row counts
  };
  for (const auto& step : steps) {
    configure(step.rows);
    launch(unitLaunch());
    EXPECT_EQ(applied()["salesEnabled"], step.salesEnabled);
  }
}

// With no saved user, the device zone is set to New York, yet the expected zone name is "India
// Standard Time" with offset "0". The user id becomes "-1" and the name and token are empty.
TEST_F(FormsLaunchTest, WithoutASavedUser) {
  platform::text::TimeZone::setCurrentForTesting(
      platform::text::TimeZone::withIdentifier("America/New_York"));
  configure();
  launch(unitLaunch());
  // The device zone is restored right after the launch, before the assertions, so later tests are
  // not affected; applied() still holds the configuration already taken.
  platform::text::TimeZone::setCurrentForTesting(std::nullopt);
  const auto settings = applied();
  EXPECT_EQ(settings["timeZoneName"], "India Standard Time");
  EXPECT_EQ(settings["launchParameters"]["employeeTimeZoneOffset"], "0");
  EXPECT_EQ(settings["userId"], "-1");
  EXPECT_EQ(settings["userName"], "");
  EXPECT_EQ(settings["accessToken"], "");
}

TEST_F(FormsLaunchTest, ProductPickerAndInProgressLaunchesClearTheRentalContext) {
  struct Case {
    bool fromProductSelection;
    int launchType;
    bool clears;
  };
  // Coming from the product picker, or launch type 3, clears manager's rental flag and contract
  // number, and the engine then sees rentalUnit false and an empty contract. Type 2 from the
  // container keeps both.
  const std::vector<Case> cases = {{true, 4, true}, {false, 3, true}, {false, 2, false}};
  configure();
  for (const auto& c : cases) {
    // This is reset on each pass because a clearing case leaves manager cleared for the next one.
    manager.isRentalUnit = true;
    manager.rentalContractNo.set("RC-1");
    auto picked = unitLaunch();
    picked.fromProductSelection = c.fromProductSelection;
    picked.launchType = c.launchType;
    launch(picked);
    EXPECT_EQ(manager.isRentalUnit.load(), !c.clears) << c.launchType;
    EXPECT_EQ(manager.rentalContractNo.get(), c.clears ? "" : "RC-1");
    EXPECT_EQ(applied()["rentalUnit"], !c.clears);
    EXPECT_EQ(applied()["launchParameters"]["rentalContractNo"], c.clears ? "" : "RC-1");
    EXPECT_EQ(applied()["fromProductSelection"], c.fromProductSelection);
  }
}

// syncInProgress copies manager.offlineSyncInProgress only on a type 3 launch. The type 4 launch
// that follows leaves the earlier true in place even though the flag is now false.
TEST_F(FormsLaunchTest, InProgressLaunchTellsWhetherAnOfflineSyncRuns) {
  configure();
  manager.offlineSyncInProgress = true;
  auto inProgress = unitLaunch();
  inProgress.launchType = 3;
  launch(inProgress);
  EXPECT_EQ(applied()["syncInProgress"], true);
  manager.offlineSyncInProgress = false;
  launch(unitLaunch());
  EXPECT_EQ(applied()["syncInProgress"], true) << "only launch type 3 writes it";
}

// The rental line and header are mapped as follows: stockNo becomes unitNo, configurationCode
// becomes customerCode, the header's customerCode becomes businessPartnerId, itemType becomes
// unitEquipmentType, and model becomes modelCode. The line has no manufacturer, so the shown
// unit's is used. The launch marks manager as a rental with the header's contract.
TEST_F(FormsLaunchTest, RentalOrderLineLaunch) {
  signIn();
  configure();
  tallowmere::RentalOrderHeader header;
  header.contractNo = "RC-9";
  header.customerCode = "CU-1";
  header.plannedStartDate = "2024-05-01";
  tallowmere::RentalOrderLines line;
  line.positionNo = "20";
  line.sequenceNo = "3";
  line.stockNo = "U-7";
  line.serialNo = "SN-7";
  line.configurationCode = "CFG-7";
  line.itemType = "Attachment";
  line.model = "M-7";
  line.activityInfo = std::vector<tallowmere::ActivityInfo>{{11, "S1"}, {12, "S2"}};

  manager.launchFormsForRentalOrder(line, header, container, 4);
  settle();

  EXPECT_TRUE(manager.isRentalUnit);
  EXPECT_EQ(manager.rentalContractNo.get(), "RC-9");
  const auto settings = applied();
  EXPECT_EQ(settings["activities"], (json{{{"activityNo", 11}, {"idmSessionName", "S1"}},
                                          {{"activityNo", 12}, {"idmSessionName", "S2"}}}));
  EXPECT_EQ(settings["rentalUnit"], true);
  EXPECT_EQ(settings["customerCode"], "CFG-7");
  EXPECT_EQ(settings["plannedStartDate"], "2024-05-01");
  EXPECT_EQ(settings["autoUpdateRentReady"], false);
  const auto parameters = settings["launchParameters"];
  EXPECT_EQ(parameters["unitNo"], "U-7");
  EXPECT_EQ(parameters["manufacturer"], "CAT") << "the line has none: the shown unit's";
  EXPECT_EQ(parameters["modelCode"], "M-7");
  EXPECT_EQ(parameters["businessPartnerId"], "CU-1");
  EXPECT_EQ(parameters["rentalContractNo"], "RC-9");
  EXPECT_EQ(parameters["rentalPositionNo"], "20");
  EXPECT_EQ(parameters["rentalSequenceNo"], "3");
  EXPECT_EQ(parameters["unitEquipmentType"], "Attachment");

  // Without a line or header the activities list is empty, not missing, and the contract number is
  // cleared.
  manager.launchFormsForRentalOrder(std::nullopt, std::nullopt, container, 4);
  settle();
  EXPECT_EQ(applied()["activities"], json::array());
  EXPECT_EQ(manager.rentalContractNo.get(), "");
}

// A unit launch clears the rental context. businessPartnerId comes from the unit's customerCode.
// manufacturer comes from the unit (JD), while manufacturerDesc stays the shown unit's
// Caterpillar. autoUpdateRentReady is true because the unit is a "Model" with rentReady "1" and
// the row reads "true".
TEST_F(FormsLaunchTest, UnitLaunchClearsTheRentalContextAndMayUpdateRentReady) {
  signIn();
  configure({{"AutoUpdateRentReady", "true"}, {"RentReadyUpdateActivity", "RR-ACT"}});
  manager.isRentalUnit = true;
  manager.rentalSequenceNo.set("3");
  EquipmentByUnitDetails::ConfigurationInfo unit;
  unit.unitNo = "U-1";
  unit.serialNo = "SN-1";
  unit.customerCode = "CU-2";
  unit.equipmentType = "Model";
  unit.rentReady = "1";
  unit.manufacturer = "JD";

  manager.launchFormsForUnit(unit, container, 4);
  settle();

  EXPECT_FALSE(manager.isRentalUnit);
  EXPECT_EQ(manager.rentalSequenceNo.get(), "");
  const auto settings = applied();
  EXPECT_EQ(settings["autoUpdateRentReady"], true);
  EXPECT_EQ(settings["rentReadyUpdateActivity"], "RR-ACT");
  EXPECT_EQ(settings["launchParameters"]["businessPartnerId"], "CU-2");
  EXPECT_EQ(settings["launchParameters"]["manufacturer"], "JD");
  EXPECT_EQ(settings["launchParameters"]["manufacturerDesc"], "Caterpillar");
  EXPECT_THAT(journey(), HasSubstr("Rent Ready Update Activity : RR-ACT"));
}

TEST_F(FormsLaunchTest, RentReadyAutoUpdate) {
  struct Case {
    std::optional<std::string> equipmentType;  // nothing: no record
    std::string rentReady;
    std::optional<std::string> autoUpdateRow;
    bool expected;
  };
  // The result is true only when there is a record with equipmentType "Model", rentReady "1" and
  // an AutoUpdateRentReady row of exactly "true". Changing any one of these, for example "Unit",
  // "True" or a missing row, gives false.
  const std::vector<Case> cases = {
      {"Model", "1", "true", true},        {"Model", "3", "true", false},
      {"Model", "0", "true", false},       {"Model", "", "true", false},
      {"Unit", "1", "true", false},        {"Model", "1", "True", false},
      {"Model", "1", std::nullopt, false}, {std::nullopt, "1", "true", false},
  };
  for (const auto& c : cases) {
    configure(c.autoUpdateRow ? Rows{{"AutoUpdateRentReady", *c.autoUpdateRow}} : Rows{});
    std::optional<EquipmentByUnitDetails::ConfigurationInfo> unit;
    if (c.equipmentType) {
      unit.emplace();
      unit->equipmentType = *c.equipmentType;
      unit->rentReady = c.rentReady;
    }
    EXPECT_EQ(manager.rentReadyAutoUpdate(unit), c.expected)
        << c.equipmentType.value_or("none") << " " << c.rentReady;
  }
}

// With the row "yes" the journey logs the update as inactive. Rent ready "2" is logged as still
// open to user interaction.
TEST_F(FormsLaunchTest, RentReadyAutoUpdateJourneyLines) {
  configure({{"AutoUpdateRentReady", "yes"}});
  EquipmentByUnitDetails::ConfigurationInfo unit;
  unit.equipmentType = "Model";
  unit.rentReady = "2";
  EXPECT_FALSE(manager.rentReadyAutoUpdate(unit));
  EXPECT_THAT(journey(), HasSubstr("Auto Update Rent Ready is active : false"));
  EXPECT_THAT(journey(), HasSubstr("Rent ready is User Interaction Enabled : true"));

  configure();
  const auto before = journey();
  // No record returns false before anything is written to the journey.
  EXPECT_FALSE(manager.rentReadyAutoUpdate(std::nullopt));
  EXPECT_EQ(journey(), before) << "no record, no line";
  // Without the row no "Auto Update Rent Ready" line is added, even for a unit that has a record.
  manager.rentReadyAutoUpdate(unit);
  EXPECT_THAT(journey().substr(before.size()), Not(HasSubstr("Auto Update Rent Ready")));
}

// A unit stored and marked offline with "true" gives isUnitAvailableOffline true. Launching U-200,
// which is not stored, does not write the setting, so the earlier true remains.
TEST_F(FormsLaunchTest, UnitStoredOfflineIsMarkedAndTheMarkStays) {
  signIn();
  configure();
  tallowmere::AutoUnitNoDetails::EquipmentInfo stored;
  stored.unitNo = "U-100";
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  ASSERT_TRUE(tallowmere::Unit_Details::add(stored, context));
  ASSERT_TRUE(tallowmere::Unit_Details::updateOffline("U-100", "true", context));

  launch(unitLaunch());
  EXPECT_EQ(applied()["isUnitAvailableOffline"], true);

  auto other = unitLaunch();
  other.unitNo = "U-200";
  launch(other);
  EXPECT_EQ(applied()["isUnitAvailableOffline"], true) << "not written for a unit not kept";
}

// IsGoogleAnalytics "false" turns analytics off on manager, and GoogleAnalyticServices is copied
// there as text.
TEST_F(FormsLaunchTest, SettingsOfTheAnalyticsSwitchesAreApplied) {
  configure({{"IsGoogleAnalytics", "false"}, {"GoogleAnalyticServices", "event"}});
  launch(unitLaunch());
  EXPECT_FALSE(manager.isAnalyticsEnabled());
  EXPECT_EQ(manager.googleAnalyticServices.get(), "event");
}

}  // namespace
}  // namespace tests
