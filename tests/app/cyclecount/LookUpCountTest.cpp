// A look-up answer is its own list: the units it sends are the matches, whatever count it gives
// beside them; a count that can't be meant beside them is told once.
#include <gmock/gmock.h>

#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/ui/BorderedButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/cyclecount/CycleCountFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::MultipleMatchListCell;
using tallowmere::ScanMultipleMatchListViewController;
using tallowmere::ScanUniqueMatchDetailsViewController;

// Matched verbatim by toldDamaged; the alert appears when the count beside the units can't hold
// for them.
constexpr const char* kToldDamaged =
    "The service's answer gave a count of units that can't be right. The units it sent are shown.";

// Its constructor fetches the shared serial's real units from the demo server, so look-up answers
// can be built from real units with any count beside them.
class LookUpCountTest : public CycleCountTest {
 protected:
  // Signs in as jmorgan and posts the look-up the app sends, for the shared serial under company
  // 100. The first group's equipmentsList becomes the material for queued answers. A reply without
  // JSON leaves sharedUnits empty, and the size check then fails.
  LookUpCountTest() {
    const auto reply = devServer.post(kLookUpPath,
                                      {{"TenantCode", DemoDevServer::tenantCode()},
                                       {"EmployeeCode", "E1001"},
                                       {"Barcode", {kSharedSerial}},
                                       {"Company", "100"}},
                                      devServer.signIn("jmorgan"));
    EXPECT_EQ(reply.status, 200);
    if (reply.json) sharedUnits = reply.json->at(0).at("value").at("equipmentsList");
    EXPECT_EQ(sharedUnits.size(), 2u);
  }
  // The next look-up answers with the first `units` of the shared serial's and the count given
  // as JSON text.
  void answerNextLookUp(std::size_t units, const char* count) {
    // Takes no more units than the shared serial has, so asking for 3 still sends 2.
    auto sent = nlohmann::json::array();
    for (std::size_t i = 0; i < units && i < sharedUnits.size(); ++i)
      sent.push_back(sharedUnits[i]);
    // The count is parsed from JSON text, so a case can send a number, a quoted string, null or
    // 1e300 exactly as written.
    const auto group = nlohmann::json{
        {"key", kSharedSerial},
        {"value", {{"equipmentsList", sent}, {"totalCount", nlohmann::json::parse(count)}}},
        {"isSubmitted", false}};
    devServer.server().enqueueAnswer(kLookUpPath, {200, nlohmann::json::array({group}).dump()});
  }
  // at() throws when index is past the units fetched.
  std::string sharedUnitNo(std::size_t index) const {
    return sharedUnits.at(index).at("unitNo").get<std::string>();
  }
  std::shared_ptr<ScanMultipleMatchListViewController> picker() const {
    return std::dynamic_pointer_cast<ScanMultipleMatchListViewController>(top());
  }
  // The picker lists `units` of the shared serial, each row its own unit with its Count button.
  void expectEveryUnitListed(std::size_t units) {
    // ASSERT failures here return only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    const auto list = picker();
    ASSERT_TRUE(list) << uitest::dump();
    EXPECT_TRUE(shows(std::to_string(units) + " items with same serial # found!"));
    ASSERT_EQ(list->tableView->numberOfRows(0), static_cast<int>(units));
    for (std::size_t row = 0; row < units; ++row) {
      const auto cell = std::dynamic_pointer_cast<MultipleMatchListCell>(
          list->tableView->cellForRow({0, static_cast<int>(row)}));
      ASSERT_TRUE(cell && cell->labelUnitNumber) << "row " << row << " is blank";
      EXPECT_EQ(cell->labelUnitNumber->text(),
                list->multipleCycleCountEquipmentDetails->equipmentsList[row].unitNo);
      EXPECT_TRUE(cell->buttonCycleCount);
    }
  }
  // Whether the damaged count is on screen; answers it when it is.
  bool toldDamaged() {
    if (!shows(kToldDamaged)) return false;
    // Answers the alert and checks it is gone afterwards, so a second alert for the same answer
    // fails the test.
    EXPECT_TRUE(answerPopup("Ok"));
    settle();
    EXPECT_FALSE(shows(kToldDamaged)) << "told once";
    return true;
  }

  // The units the demo server matches to the shared serial.
  nlohmann::json sharedUnits = nlohmann::json::array();
};

// Each row gives the units sent, the count as JSON text, the screen the serial opens and whether
// the count is told. For example, {2, "1"} sends two units beside a count of 1: it is told, yet
// the picker still lists both. Counts of 3 or 1000000 beside two units pass without a word, while
// "\"87\"", 1e300 and null are told.
TEST_F(LookUpCountTest, TheUnitsSentAreTheMatchesWhateverTheCountSays) {
  enum class Opens { countScreen, picker, notFound };
  const struct {
    std::size_t units;
    const char* count;  // JSON text
    Opens opens;
    bool told;
  } cases[] = {
      {2, "3", Opens::picker, false},     {2, "1000000", Opens::picker, false},
      {2, "0", Opens::picker, true},      {2, "1", Opens::picker, true},
      {2, "\"87\"", Opens::picker, true}, {2, "1e300", Opens::picker, true},
      {2, "null", Opens::picker, true},   {1, "2", Opens::countScreen, false},
      {1, "0", Opens::countScreen, true}, {1, "1.5", Opens::countScreen, true},
      {0, "3", Opens::notFound, false},
  };
  // The cases run in single-scan mode on one screen, one after another.
  openCycleCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.units) + " units, count " + c.count);
    answerNextLookUp(c.units, c.count);
    typeSerial(kSharedSerial);
    settle();
    EXPECT_EQ(toldDamaged(), c.told);
    switch (c.opens) {
      case Opens::picker:
        expectEveryUnitListed(c.units);
        break;
      case Opens::countScreen: {
        // A single unit sent opens its count screen, which then loads that unit's configuration.
        const auto details = std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(top());
        ASSERT_TRUE(details) << uitest::dump();
        EXPECT_EQ(details->multipleEquipmentDetails.unitNo, sharedUnitNo(0));
        ASSERT_TRUE(waitFor([&] { return details->equipmentByUnitConfigurationInfo.has_value(); }));
        break;
      }
      case Opens::notFound:
        EXPECT_TRUE(shows("Item not found."));
        EXPECT_EQ(top(), screen);
        break;
    }
    // Returns to the cycle count screen without animation; the longer settle gives the case's
    // banners and delayed steps time to end before the next case types.
    navigation->popToViewController(*screen, false);
    settle(2.1);
  }
}

// A count of 5 beside two units is not told. Tapping a row's Count button records that row's unit,
// adding one counted unit per pass, and returns to the cycle count screen.
TEST_F(LookUpCountTest, EachUnitOfAPickerCountedAboveItsUnitsCanBeCounted) {
  openCycleCount();
  for (const int row : {0, 1}) {
    SCOPED_TRACE(row);
    answerNextLookUp(2, "5");
    typeSerial(kSharedSerial);
    settle();
    ASSERT_NO_FATAL_FAILURE(expectEveryUnitListed(2));
    const auto cell =
        std::dynamic_pointer_cast<MultipleMatchListCell>(picker()->tableView->cellForRow({0, row}));
    ASSERT_TRUE(uitest::tap(cell->buttonCycleCount.get()));
    ASSERT_TRUE(
        waitFor([&] { return countedUnits().size() == static_cast<std::size_t>(row) + 1; }));
    settle(2.1);
    EXPECT_EQ(countedUnits().back(), sharedUnitNo(static_cast<std::size_t>(row)));
    EXPECT_EQ(top(), screen);
  }
}

TEST_F(LookUpCountTest, InAMultipleScanOneUnitSentJoinsTheScanAndSeveralOpenThePicker) {
  openCycleCount();
  switchToMultipleScan();
  // Units in the screen's first group, or 0 when there is no group or it holds no value.
  const auto firstGroupUnits = [this] {
    const auto& groups = screen->multipleCycleCountDetailsArray;
    return groups.empty() || !groups.front().value ? std::size_t{0}
                                                   : groups.front().value->equipmentsList.size();
  };

  // All three answers use the shared serial, so every unit accepted lands in the same first group,
  // taking it from 1 to 2 to 3.
  answerNextLookUp(1, "2");
  typeSerial(kSharedSerial);
  settle();
  EXPECT_EQ(top(), screen) << "no picker for one unit";
  EXPECT_FALSE(toldDamaged());
  EXPECT_EQ(screen->labelItemScanned->text(), "1 Item scanned successfully");
  EXPECT_EQ(firstGroupUnits(), 1u);

  // A quoted count beside one unit is told, yet the unit still joins the scan.
  answerNextLookUp(1, "\"1\"");
  typeSerial(kSharedSerial);
  settle();
  EXPECT_TRUE(toldDamaged());
  EXPECT_EQ(screen->labelItemScanned->text(), "2 Item scanned successfully");
  EXPECT_EQ(firstGroupUnits(), 2u);

  answerNextLookUp(2, "1");
  typeSerial(kSharedSerial);
  settle();
  EXPECT_TRUE(toldDamaged());
  ASSERT_NO_FATAL_FAILURE(expectEveryUnitListed(2));
  // Calls the row selection directly, as a tap would, so only row 1's unit joins and the scan
  // count goes from 2 to 3.
  picker()->didSelectRowAt(*picker()->tableView, {0, 1});
  settle(2.1);
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(screen->labelItemScanned->text(), "3 Item scanned successfully");
  EXPECT_EQ(firstGroupUnits(), 3u) << "the one unit picked joins, not both";
  EXPECT_TRUE(countedUnits().empty()) << "nothing is sent before FINISH SCAN";
}

}  // namespace
}  // namespace tests
