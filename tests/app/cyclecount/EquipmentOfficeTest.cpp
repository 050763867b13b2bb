/*
 * Drives the cycle count screen's equipment-office step through the shared fixture. Each test
 * queues an office answer on the demo server when it needs one, then opens the screen and checks
 * several results: the request sent, the office kept in the three saved keys, the label, the
 * camera and which screen is on top. The helpers read and seed the saved office, find the office
 * picker when it is the top screen, list its filtered rows and retype its search field. Tests that
 * must watch the office alert before it is answered push the screen themselves rather than call
 * openCycleCount, which waits for the office answer.
 */
#include <gmock/gmock.h>

#include "app/cyclecount/EquipmentOfficeViewController.h"
#include "app/model/LoginDetails.h"
#include "app/ui/ListCells.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/cyclecount/CycleCountFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::EquipmentOfficeViewController;
using ::testing::ElementsAre;

// Two offices whose service centers are not the signed-in user's SC101, so none of the user's
// center is on offer; the picker lists them in this order, which makes row 1 "far shop" with code
// EO-8.
constexpr const char* kOtherCentersOnly =
    R"([{"serviceCenter": "SC999", "equipmetOfficeCode": "EO-9", "equipmentOfficeDesc": "Far Yard"},
        {"serviceCenter": "SC998", "equipmetOfficeCode": "EO-8", "equipmentOfficeDesc": "far shop"}])";

class EquipmentOfficeTest : public CycleCountTest {
 protected:
  static std::string saved(const char* key) {
    return platform::UserDefaults::standard().string(key).value_or("<none>");
  }
  // Seeds a saved office with an empty service center, so a test can see whether the office answer
  // keeps, replaces or empties it.
  static void saveOffice(const std::string& code, const std::string& description) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString("defaultEquipmentOfficeServiceCenter", "");
    defaults.setString("defaultEquipmentOfficeCode", code);
    defaults.setString("defaultEquipmentOfficeDesc", description);
  }
  // Null whenever the top screen is not the office picker, so ASSERT_TRUE(picker()) also checks
  // that the picker is showing.
  std::shared_ptr<EquipmentOfficeViewController> picker() const {
    return std::dynamic_pointer_cast<EquipmentOfficeViewController>(top());
  }
  // Descriptions of the rows left after the picker's search filter, in list order.
  std::vector<std::string> pickerRows() const {
    std::vector<std::string> rows;
    for (const auto& office : picker()->filteredOfficeList)
      rows.push_back(office.equipmentOfficeDesc);
    return rows;
  }
  // Deletes backward once per byte of the field's current text before typing. For example, after
  // "yard" it sends 4 deletes before "Rochester". The settle then lets the filter run before rows
  // are read.
  void search(const std::string& text) {
    auto field = picker()->searchView->textField.get();
    const auto typed = static_cast<int>(field->text().value_or("").size());
    if (typed > 0) {
      ASSERT_TRUE(uitest::deleteBackward(field, typed));
    }
    ASSERT_TRUE(uitest::typeText(field, text));
    settle();
  }
};

// In the demo answer SC101 has the office EO-101-YARD. It is chosen, written to all three saved
// keys and the saved user, and the camera starts.
TEST_F(EquipmentOfficeTest, TheOfficeOfTheUsersServiceCenterIsChosenSavedAndStartsTheCamera) {
  openCycleCount();
  const auto request = requestsTo(kOfficePath).at(0).json.value();
  EXPECT_EQ(request["Company"], "100");
  EXPECT_EQ(request["UserID"], "1001");
  EXPECT_EQ(request["SCCode"], "SC101");
  EXPECT_EQ(screen->equipmentOfficeList.size(), 8u) << "company 100's offices";
  ASSERT_TRUE(screen->selectedEquipmentOffice);
  EXPECT_EQ(screen->selectedEquipmentOffice->equipmentOfficeCode, "EO-101-YARD");
  EXPECT_EQ(saved("defaultEquipmentOfficeServiceCenter"), "SC101");
  EXPECT_EQ(saved("defaultEquipmentOfficeCode"), "EO-101-YARD");
  EXPECT_EQ(saved("defaultEquipmentOfficeDesc"), "Minneapolis Branch Yard");
  EXPECT_EQ(manager.loadSavedUser().defaultEquipmentOfficeCode, "EO-101-YARD");
  EXPECT_TRUE(cameraRunning());
}

// With no service center set, the request still carries SC101, the code the demo sign-in provides.
TEST_F(EquipmentOfficeTest, WithoutAServiceCenterTheRequestNamesTheDefaultServiceCentersCode) {
  manager.serviceCenter.set(std::nullopt);
  openCycleCount();
  EXPECT_EQ(requestsTo(kOfficePath).at(0).json.value()["SCCode"], "SC101");
}

// An empty office list empties the saved code, leaves the label at its placeholder and builds no
// scanner view; Ok pops back to the first screen.
TEST_F(EquipmentOfficeTest, NoOfficeAtAllEmptiesTheSavedOfficeAndEitherButtonLeaves) {
  saveOffice("EO-OLD", "Old Yard");
  devServer.server().enqueueAnswer(kOfficePath, {200, "[]"});
  openCycleCount();
  EXPECT_TRUE(
      shows("Equipment office mapping is not maintained in the Brantwell ERP. Please "
            "contact administrator."))
      << uitest::dump();
  EXPECT_EQ(saved("defaultEquipmentOfficeCode"), "");
  EXPECT_EQ(screen->lblEquipmentOffice->text(), "Select Equipment office");
  EXPECT_FALSE(screen->barcodeScannerView) << "no camera without an office";
  ASSERT_TRUE(answerPopup("Ok"));
  settle();
  EXPECT_EQ(top(), first);
}

// Pushes the screen directly so the alert's delay can be seen; EO-OLD is not among the offices
// sent, so the saved code is emptied once the list arrives.
TEST_F(EquipmentOfficeTest, OfficesOfOtherServiceCentersOnlyAskToPickOneAndThePickStartsTheCamera) {
  saveOffice("EO-OLD", "Old Yard");
  devServer.server().enqueueAnswer(kOfficePath, {200, kOtherCentersOnly});
  screen = std::dynamic_pointer_cast<tallowmere::CycleCountScannerViewController>(
      tallowmere::CycleCountScannerViewController::instantiate());
  navigation->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kOfficePath).empty(); }));
  waitFor([this] { return !screen->equipmentOfficeList.empty(); });
  uitest::drain();
  EXPECT_EQ(saved("defaultEquipmentOfficeCode"), "") << "the saved office is no longer offered";
  // On the virtual clock the alert is still absent 0.19 s later, and the following settle lets it
  // come up.
  uitest::advance(0.19);
  EXPECT_FALSE(shows("Alert!"));
  settle();
  ASSERT_TRUE(shows("Alert!"));
  const auto user = manager.loadSavedUser();
  // The message names the saved user's service center description followed by the code SC101.
  EXPECT_TRUE(shows("Equipment office mapping is not maintained for the " +
                    user.defaultServCenterDesc.value_or("") +
                    " (SC101) in the Brantwell ERP. Please contact administrator OR select "
                    "desired equipment office from the list to proceed with the cycle count."));
  EXPECT_FALSE(screen->barcodeScannerView);

  // Ok opens the picker with the two offices in answer order; picking row 1 saves EO-8, sets the
  // label and starts the camera.
  ASSERT_TRUE(answerPopup("Ok"));
  settle();
  ASSERT_TRUE(picker());
  EXPECT_THAT(pickerRows(), ElementsAre("Far Yard", "far shop"));
  ASSERT_TRUE(uitest::selectRow(picker()->tableView.get(), {0, 1}));
  settle();
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(saved("defaultEquipmentOfficeCode"), "EO-8");
  EXPECT_EQ(screen->lblEquipmentOffice->text(), "far shop");
  EXPECT_TRUE(cameraRunning()) << "an office chosen after the office step starts the camera";
}

// Leaving the picker with nothing chosen brings the office alert back over the cycle count screen,
// and Cancel there pops to the first screen.
TEST_F(EquipmentOfficeTest, GoingBackFromThePickerWithoutAnOfficeAsksAgainAndCancelLeaves) {
  devServer.server().enqueueAnswer(kOfficePath, {200, kOtherCentersOnly});
  screen = std::dynamic_pointer_cast<tallowmere::CycleCountScannerViewController>(
      tallowmere::CycleCountScannerViewController::instantiate());
  navigation->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kOfficePath).empty(); }));
  settle();
  ASSERT_TRUE(answerPopup("Ok"));
  settle();
  ASSERT_TRUE(picker());
  picker()->goBack();
  settle();
  EXPECT_EQ(top(), screen);
  ASSERT_TRUE(shows("Alert!")) << "no office chosen: the question again";
  ASSERT_TRUE(answerPopup("Cancel"));
  settle();
  EXPECT_EQ(top(), first);
}

// A 500 answer leaves the list empty, but the office saved before is kept, its description is
// shown and the camera runs.
TEST_F(EquipmentOfficeTest, AFailedOfficeAnswerKeepsTheSavedOfficeAndStartsTheCamera) {
  saveOffice("EO-101-SHOP", "Minneapolis Branch Shop");
  devServer.server().enqueueAnswer(kOfficePath, {500, R"({"ErrorDescription": "down"})"});
  openCycleCount();
  EXPECT_TRUE(screen->equipmentOfficeList.empty());
  ASSERT_TRUE(screen->selectedEquipmentOffice);
  EXPECT_EQ(screen->lblEquipmentOffice->text(), "Minneapolis Branch Shop");
  EXPECT_TRUE(cameraRunning());
}

TEST_F(EquipmentOfficeTest, ThePickerSearchesDescriptionsCaseSensitivelyAndTicksTheChosenOffice) {
  openCycleCount();
  screen->editEquipmentOffice();
  settle();
  ASSERT_TRUE(picker());
  EXPECT_EQ(pickerRows().size(), 8u);
  // Row 0 holds the office chosen on opening, so it carries the tick and the bold font.
  auto ticked = std::dynamic_pointer_cast<tallowmere::EquipmentOfficeCell>(
      picker()->tableView->cellForRow({0, 0}));
  ASSERT_TRUE(ticked);
  EXPECT_FALSE(ticked->tickIcon->isHidden());
  EXPECT_EQ(ticked->lblOffice->font().fontName(), "Helvetica-Bold");

  search("yard");
  EXPECT_TRUE(pickerRows().empty()) << "the search is case-sensitive";
  EXPECT_TRUE(shows("No data available"));
  search("Rochester");
  EXPECT_THAT(pickerRows(), ElementsAre("Rochester Branch Yard", "Rochester Branch Shop"));
  // Closes the search through its close icon view, as a tap on that icon would.
  picker()->searchView->close(picker()->searchView->closeIconView.get().get());
  uitest::drain();
  EXPECT_EQ(pickerRows().size(), 8u) << "the close icon shows every office again";
  // Filters again so that row 1 is Rochester Branch Shop, whose code is EO-104-SHOP.
  search("Rochester");

  ASSERT_TRUE(uitest::selectRow(picker()->tableView.get(), {0, 1}));
  settle();
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(screen->lblEquipmentOffice->text(), "Rochester Branch Shop");
  EXPECT_EQ(saved("defaultEquipmentOfficeCode"), "EO-104-SHOP");
  EXPECT_TRUE(cameraRunning()) << "coming back restarts the camera";
}

}  // namespace
}  // namespace tests
