/*
 * Drives the cycle-count scanner through its fixture's helpers: a serial is shown to the camera
 * (showCode) or typed (typeSerial), and the look-up answer leads to one of three places. It can
 * open a one-match details screen, a multiple-match picker, or a banner on the scanner itself.
 * SingleScanTest and LookUpTest only add accessors that cast the navigation top to the screen a
 * test expects. Failures are staged on the dev server with breakService, delayAnswers,
 * enqueueAnswer or stop, and each looped case calls restoreService before the next, so one outage
 * does not carry into the following pass. Checks run after settle() so that queued UI work and
 * answers have landed.
 */
#include <gmock/gmock.h>

#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/shell/ContainerViewController.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SingleScanDetailsCell.h"
#include "app/ui/Utils.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/cyclecount/CycleCountFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::ScanUniqueMatchDetailsViewController;
using ::testing::ElementsAre;

class SingleScanTest : public CycleCountTest {
 protected:
  // dynamic_pointer_cast gives null when another controller is on top, so ASSERT_TRUE(details())
  // also asserts that the details screen is the one showing.
  std::shared_ptr<ScanUniqueMatchDetailsViewController> details() const {
    return std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(top());
  }
};

// A pad's larger type: the office lines grow their row, which pushes the typed entry down.
TEST_F(CycleCountTest, OnAPadTheOfficeLinesStandAboveTheEntry) {
  // The pad profile is set before the scanner is opened, so its layout is built with the pad's
  // sizes; Utils is reset both here and at the end so the pad setting does not reach later tests.
  platform::ui::DeviceProfile::setCurrent(platform::ui::DeviceProfile::pad());
  tallowmere::Utils::resetForTesting();
  const auto scanner = openCycleCount();
  ASSERT_TRUE(scanner);
  // Forces layout so the frames compared below are computed rather than left at their initial
  // values.
  scanner->view()->layoutIfNeeded();
  const auto& office = *scanner->labelServiceCenter;
  const auto& entry = *scanner->textFieldSerialNumber;
  // Both frames are converted with a null target, which puts them in one window space, so the
  // label's bottom edge and the field's top edge compare directly even when their parents differ.
  EXPECT_LE(office.convert(office.bounds(), nullptr).maxY(),
            entry.convert(entry.bounds(), nullptr).minY());
  tallowmere::Utils::resetForTesting();
}

// The serial field's clear control shows while the field holds text, and goes with the text:
// after a Go, after tapping it, and in either mode.
TEST_F(CycleCountTest, TheSerialFieldsClearControlShowsOnlyWhileItHoldsText) {
  // The same clear-control checks run once per mode; SCOPED_TRACE labels any failure with the
  // mode's name.
  const struct {
    const char* name;
    bool multiple;
  } modes[] = {{"single scan", false}, {"multiple scan", true}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.name);
    openCycleCount();
    if (mode.multiple) {
      ASSERT_NO_FATAL_FAILURE(switchToMultipleScan());
    }
    const auto field = screen->textFieldSerialNumber.get();
    const std::shared_ptr<platform::ui::UIView> clear = screen->closeIconView.get();
    EXPECT_TRUE(clear->isHidden()) << "empty at first";
    ASSERT_TRUE(uitest::typeText(field, "ABC"));
    EXPECT_FALSE(clear->isHidden());
    ASSERT_TRUE(uitest::tap(clear));
    EXPECT_EQ(field->text().value_or(""), "");
    EXPECT_TRUE(clear->isHidden()) << "after clearing";
    // An unknown serial sent with Go must still empty the field and hide the control, even though
    // the look-up finds nothing.
    ASSERT_NO_FATAL_FAILURE(typeSerial(kUnknownSerial));
    EXPECT_EQ(field->text().value_or(""), "");
    EXPECT_TRUE(clear->isHidden()) << "after Go";
    // Lets the unknown serial's look-up and banner finish before the next mode reopens the
    // scanner.
    settle();
  }
}

TEST_F(SingleScanTest, AOneMatchSerialOpensItsUnitAndSubmitCountSavesItOnTheServer) {
  openCycleCount();
  // The camera only runs once the scanner has an office, which comes from the user's service
  // center.
  ASSERT_TRUE(cameraRunning()) << "the office of the user's service center starts the camera";
  EXPECT_EQ(screen->lblEquipmentOffice->text(), "Minneapolis Branch Yard");
  showCode(kOneMatchSerial);
  settle();
  auto unit = details();
  ASSERT_TRUE(unit) << uitest::dump();
  EXPECT_EQ(unit->multipleEquipmentDetails.unitNo, kOneMatchUnit);
  // The unit's configuration arrives after the details screen is pushed, so the test polls for it
  // before reading any rows.
  ASSERT_TRUE(waitFor([&] { return unit->equipmentByUnitConfigurationInfo.has_value(); }));
  settle();
  EXPECT_TRUE(shows("Customer Name"));
  // Row 1 of section 0 is the cell that carries the unit number.
  auto cell = std::dynamic_pointer_cast<tallowmere::SingleScanDetailsCell>(
      unit->tableView->cellForRow({0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->unitNoLbl->text(), kOneMatchUnit);

  ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
  ASSERT_TRUE(waitFor([&] { return !countedUnits().empty(); }));
  settle();
  EXPECT_THAT(countedUnits(), ElementsAre(kOneMatchUnit));
  // The save request carries the office code, while the label above shows the office's
  // description.
  EXPECT_EQ(devServer.server().cycleCounts()[0].appCurrentOffice, "EO-101-YARD");
  // Waits past the success banner, after which the details screen leaves and the scanner is back
  // on top.
  settle(2.1);
  EXPECT_EQ(top(), screen) << "a counted unit goes back to the cycle count";
}

}  // namespace
}  // namespace tests

namespace tests {
namespace {

using tallowmere::ScanMultipleMatchListViewController;

class LookUpTest : public SingleScanTest {
 protected:
  std::shared_ptr<ScanMultipleMatchListViewController> picker() const {
    return std::dynamic_pointer_cast<ScanMultipleMatchListViewController>(top());
  }

  // Scans the one-match serial while the details request meets `outage` and takes the outage
  // alert away. The look-up's answer waits, so the service breaks between it and the details.
  void failDetailsLoad(Outage outage) {
    // Holding the look-up answer for 300 ms leaves a window after the request is recorded but
    // before it is answered. The unit path is broken inside that window, so the details screen
    // still opens and only its own request meets the outage.
    devServer.server().delayAnswers(kLookUpPath, [](const tallowmere::devserver::RecordedRequest&) {
      return std::chrono::milliseconds(300);
    });
    // Counts the earlier look-ups so the wait below sees this scan's request and not an old one.
    const auto lookUps = requestsTo(kLookUpPath).size();
    typeSerial(kOneMatchSerial);
    ASSERT_TRUE(waitFor([&] { return requestsTo(kLookUpPath).size() > lookUps; }));
    breakService(outage, kUnitPath);
    settle();
    ASSERT_TRUE(details()) << uitest::dump();
    ASSERT_TRUE(outageAlert()) << uitest::dump();
    // Dismissing the alert leaves the details screen in its failed state for the caller to check.
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    settle();
  }
};

// A status of 0 with a null body queues nothing, so the server's own answer for the unknown serial
// applies. A one-match answer with an empty equipment list, or an object where a list is expected,
// still reads as not found. Only the 500 answer gives the error banner instead.
TEST_F(LookUpTest, ANotFoundOrFailedLookUpShowsItsBannerAndThenResumesTheCamera) {
  const struct {
    const char* name;
    int status;
    const char* body;
    const char* banner;
  } cases[] = {
      {"no unit", 0, nullptr, "Item not found."},
      {"one match without its unit", 200,
       R"([{"key": "X", "value": {"equipmentsList": [], "totalCount": 1}, "isSubmitted": false}])",
       "Item not found."},
      {"not a list", 200, R"({"key": "X"})", "Item not found."},
      {"server error", 500, R"({"ErrorDescription": "down"})", "Error scanning equipment."},
  };
  openCycleCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Queued answers serve one look-up each, so each case queues its own before scanning.
    if (c.body) devServer.server().enqueueAnswer(kLookUpPath, {c.status, c.body});
    showCode(kUnknownSerial);
    ASSERT_TRUE(waitFor([&] { return shows(c.banner); }));
    // The camera stays stopped while the banner is up, so the same code is not scanned again
    // meanwhile.
    EXPECT_FALSE(screen->barcodeScannerView->captureSession->isRunning()) << "stopped meanwhile";
    EXPECT_EQ(top(), screen);
    // Waits out the banner; the camera should start again only after it has gone.
    settle(2.1);
    EXPECT_FALSE(shows(c.banner));
    EXPECT_TRUE(cameraRunning()) << "the camera resumes when the banner has gone";
  }
  // The first look-up's body holds the serial as a one-element Barcode array, with the fixture's
  // company and employee code.
  const auto body = requestsTo(kLookUpPath).at(0).json.value();
  EXPECT_EQ(body["Barcode"], nlohmann::json::array({kUnknownSerial}));
  EXPECT_EQ(body["Company"], "100");
  EXPECT_EQ(body["EmployeeCode"], "E1001");
  EXPECT_TRUE(countedUnits().empty());
}

TEST_F(LookUpTest, AnOutageDuringALookUpIsToldOnceAndTheCameraComesBack) {
  openCycleCount();
  // The server stopping for good comes last.
  for (const auto outage : {Outage::json503, Outage::dropped, Outage::noAnswer}) {
    SCOPED_TRACE(static_cast<int>(outage));
    const auto before = outageAlertsShown();
    // A stopped server stands for no answer at all; the other outages are staged per path.
    if (outage == Outage::noAnswer) {
      devServer.server().stop();
    } else {
      breakService(outage, kLookUpPath);
    }
    showCode(kUnknownSerial);
    settle();
    ASSERT_TRUE(outageAlert()) << uitest::dump();
    // The difference is taken from the count before this pass, because the alerts from earlier
    // passes are still counted.
    EXPECT_EQ(outageAlertsShown() - before, 1);
    // The outage alert replaces the scan-error banner rather than adding to it.
    EXPECT_FALSE(shows("Error scanning equipment.")) << "told once";
    EXPECT_FALSE(screen->barcodeScannerView->captureSession->isRunning()) << "stopped meanwhile";
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    settle();
    EXPECT_TRUE(cameraRunning()) << "the camera resumes after the alert";
    restoreService();
  }
}

// Only a typed serial is put back in the field after an outage, so the user can send it again.
TEST_F(LookUpTest, ATypedSerialWhoseLookUpGetsNoAnswerIsGivenBackToTheField) {
  openCycleCount();
  const auto field = screen->textFieldSerialNumber.get();
  for (const auto outage : {Outage::json503, Outage::dropped, Outage::noAnswer}) {
    SCOPED_TRACE(static_cast<int>(outage));
    const auto before = outageAlertsShown();
    breakService(outage, kLookUpPath);
    ASSERT_NO_FATAL_FAILURE(typeSerial(kUnknownSerial));
    settle();
    ASSERT_TRUE(outageAlert()) << uitest::dump();
    EXPECT_EQ(outageAlertsShown() - before, 1);
    // The serial is back in the field, and the clear control shows because the field holds text
    // again.
    EXPECT_EQ(field->text().value_or(""), kUnknownSerial);
    EXPECT_FALSE(screen->closeIconView->isHidden()) << "the field holds text to clear";
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    settle();
    // Clears the field so the next pass types into an empty box.
    ASSERT_TRUE(uitest::tap(screen->closeIconView.get()));
    restoreService();
  }
  // A scanned code never lands in the field.
  breakService(Outage::json503, kLookUpPath);
  // A scanned code takes the same failing path but leaves the field empty.
  showCode(kUnknownSerial);
  settle();
  ASSERT_TRUE(outageAlert()) << uitest::dump();
  EXPECT_EQ(field->text().value_or(""), "");
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  settle();
}

TEST_F(LookUpTest, ASharedSerialOpensThePickerWhoseCountSavesTheChosenUnit) {
  openCycleCount();
  typeSerial(kSharedSerial);
  settle();
  auto list = picker();
  ASSERT_TRUE(list) << uitest::dump();
  // The banner gives the number of matches, 2 for the shared serial.
  EXPECT_TRUE(shows("2 items with same serial # found!"));
  EXPECT_EQ(list->barcode, kSharedSerial);
  ASSERT_EQ(list->tableView->numberOfRows(0), 2);
  auto second = std::dynamic_pointer_cast<tallowmere::MultipleMatchListCell>(
      list->tableView->cellForRow({0, 1}));
  ASSERT_TRUE(second);
  // The expected unit number is read from the picker's own data at index 1, so the check does not
  // depend on which unit the server lists second.
  const auto unit = list->multipleCycleCountEquipmentDetails->equipmentsList[1].unitNo;
  EXPECT_EQ(second->labelUnitNumber->text(), unit);
  EXPECT_EQ(second->labelSerialNumberTitle->text(), "Serial # :");
  // Counting from the second row must save that row's unit and no other.
  ASSERT_TRUE(uitest::tap(second->buttonCycleCount.get()));
  ASSERT_TRUE(waitFor([&] { return !countedUnits().empty(); }));
  settle();
  EXPECT_TRUE(shows("Item scanned successfully!"));
  EXPECT_THAT(countedUnits(), ElementsAre(unit));
  settle(2.1);
  EXPECT_EQ(top(), screen) << "the picker leaves after the banner";
}

TEST_F(LookUpTest, AbandoningTheSingleMatchScreenAsksFirstAndOnlyYesLeaves) {
  openCycleCount();
  typeSerial(kOneMatchSerial);
  settle();
  auto unit = details();
  ASSERT_TRUE(unit);
  // goBack does not leave straight away; it asks first, and NO keeps the details screen on top.
  unit->goBack();
  settle();
  EXPECT_TRUE(shows("You are about to abandon the current scan!"));
  ASSERT_TRUE(answerPopup("NO"));
  settle();
  EXPECT_EQ(top(), unit);
  unit->goBack();
  settle();
  ASSERT_TRUE(answerPopup("YES"));
  settle();
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(cameraRunning()) << "the camera restarts when the cycle count shows again";
  EXPECT_TRUE(countedUnits().empty());
}

TEST_F(LookUpTest, OfflineTheLookUpIsNotSentAndSaysSoAndTheTypedSerialStays) {
  openCycleCount();
  goOffline();
  typeSerial(kOneMatchSerial);
  settle();
  EXPECT_TRUE(shows("No Internet"));
  // Offline, no look-up request is made at all.
  EXPECT_TRUE(requestsTo(kLookUpPath).empty());
  EXPECT_EQ(screen->textFieldSerialNumber->text().value_or(""), kOneMatchSerial)
      << "the typed serial stays to be sent once online";
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  settle();
  EXPECT_TRUE(cameraRunning()) << "the camera runs again after the alert";
}

TEST_F(LookUpTest, OpenedOfflineWithAChosenOfficeTheCameraStartsOnceTheAlertGoes) {
  // With an office already saved in the defaults, the scanner needs no office request.
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("defaultEquipmentOfficeCode", "EO-101-YARD");
  defaults.setString("defaultEquipmentOfficeDesc", "Minneapolis Branch Yard");
  goOffline();
  // The scanner is built and shown here rather than through openCycleCount, so it first appears
  // while already offline.
  screen = std::dynamic_pointer_cast<tallowmere::CycleCountScannerViewController>(
      tallowmere::CycleCountScannerViewController::instantiate());
  ASSERT_TRUE(screen && container);
  container->show(screen);
  settle();
  EXPECT_TRUE(shows("No Internet")) << uitest::dump();
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  settle();
  EXPECT_TRUE(cameraRunning()) << "the camera runs after the alert";
  // The saved office is used, so the office path is never asked, even after the alert.
  EXPECT_TRUE(requestsTo(kOfficePath).empty());
}

TEST_F(LookUpTest, ACountTheServiceDoesNotTakeIsToldOnceAndTheUnitStaysForARetry) {
  openCycleCount();
  typeSerial(kOneMatchSerial);
  settle();
  auto unit = details();
  ASSERT_TRUE(unit) << uitest::dump();
  ASSERT_TRUE(waitFor([&] { return unit->equipmentByUnitConfigurationInfo.has_value(); }));
  settle();
  // Here noAnswer is staged through breakService and not by stopping the server, so restoreService
  // can bring the save path back for the next pass.
  for (const auto outage : {Outage::json503, Outage::noAnswer, Outage::dropped}) {
    SCOPED_TRACE(static_cast<int>(outage));
    const auto before = outageAlertsShown();
    breakService(outage, kSavePath);
    ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
    settle();
    ASSERT_TRUE(outageAlert()) << uitest::dump();
    EXPECT_EQ(outageAlertsShown() - before, 1);
    EXPECT_FALSE(shows("Item could not be counted!")) << "told once";
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    // Waits as long as a success banner would last, to show the details screen does not leave on a
    // failed count.
    settle(2.1);
    EXPECT_EQ(top(), unit) << "the unit stays for a retry";
    restoreService();
  }
  // Nothing is saved while the service fails; the retry after restoring it saves the unit once.
  EXPECT_TRUE(countedUnits().empty());
  ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
  ASSERT_TRUE(waitFor([&] { return !countedUnits().empty(); }));
  EXPECT_THAT(countedUnits(), ElementsAre(kOneMatchUnit));
}

TEST_F(LookUpTest, AnOutageWhileTheSingleMatchLoadsItsUnitIsToldOnce) {
  openCycleCount();
  // The unit path is broken before scanning, so the look-up succeeds and only the details load
  // fails.
  breakService(Outage::json503, kUnitPath);
  typeSerial(kOneMatchSerial);
  settle();
  ASSERT_TRUE(outageAlert()) << uitest::dump();
  // Exactly one alert shows, with no generic error message on top of it.
  EXPECT_EQ(outageAlertsShown(), 1);
  EXPECT_FALSE(shows("Something went wrong.")) << "told once";
}

// The look-up answers, the unit's details get none: no blank cards to count from, only an offer
// to load them again, which works once the service answers.
TEST_F(LookUpTest, AFailedDetailsLoadOffersToLoadAgainAndNeverACount) {
  openCycleCount();
  for (const auto outage : {Outage::json503, Outage::dropped}) {
    SCOPED_TRACE(static_cast<int>(outage));
    ASSERT_NO_FATAL_FAILURE(failDetailsLoad(outage));
    auto unit = details();
    // After a failed load the table shows no rows, and the count button becomes Load Again.
    EXPECT_EQ(unit->tableView->numberOfRows(0), 0) << "no blank cards";
    EXPECT_TRUE(
        shows("The unit's details could not be loaded. Load them again, or go back to "
              "the scanner."));
    EXPECT_EQ(unit->buttonCycleCount->title(), "Load Again");

    restoreService();
    const auto loads = requestsTo(kUnitPath).size();
    const auto counted = countedUnits().size();
    // In the Load Again state a tap loads the details instead of counting.
    ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
    ASSERT_TRUE(waitFor([&] { return unit->equipmentByUnitConfigurationInfo.has_value(); }));
    settle();
    // Exactly one new unit request is made, and no count is saved.
    EXPECT_EQ(requestsTo(kUnitPath).size(), loads + 1);
    EXPECT_EQ(countedUnits().size(), counted) << "loading again counts nothing";
    // Once the details arrive, the table fills with two rows and the button goes back to Submit
    // Count.
    EXPECT_EQ(unit->tableView->numberOfRows(0), 2);
    EXPECT_FALSE(
        shows("The unit's details could not be loaded. Load them again, or go back to "
              "the scanner."));
    EXPECT_EQ(unit->buttonCycleCount->title(), "Submit Count");

    ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
    ASSERT_TRUE(waitFor([&] { return countedUnits().size() > counted; }));
    EXPECT_EQ(countedUnits().back(), kOneMatchUnit);
    settle(2.1);
    ASSERT_EQ(top(), screen) << "back on the scanner";
  }
}

// Taps on the button while the details load again neither ask a second time nor count the blank
// cards.
TEST_F(LookUpTest, TapsWhileTheDetailsLoadAgainNeitherAskTwiceNorCount) {
  openCycleCount();
  ASSERT_NO_FATAL_FAILURE(failDetailsLoad(Outage::dropped));
  auto unit = details();
  ASSERT_EQ(unit->buttonCycleCount->title(), "Load Again");

  restoreService();
  // The 300 ms delay keeps the reload in flight while two more taps land; drain handles each tap
  // before the next one.
  devServer.server().delayAnswers(kUnitPath, [](const tallowmere::devserver::RecordedRequest&) {
    return std::chrono::milliseconds(300);
  });
  const auto loads = requestsTo(kUnitPath).size();
  const auto counted = countedUnits().size();
  ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
  for (int again = 0; again < 2; ++again) {
    uitest::tap(unit->buttonCycleCount.get());
    uitest::drain();
  }
  ASSERT_TRUE(waitFor([&] { return unit->equipmentByUnitConfigurationInfo.has_value(); }));
  settle();
  // Only one reload request is made, however many times the button is tapped while it loads.
  EXPECT_EQ(requestsTo(kUnitPath).size(), loads + 1) << "one load at a time";
  EXPECT_EQ(countedUnits().size(), counted) << "blank cards are never counted";
  EXPECT_EQ(unit->buttonCycleCount->title(), "Submit Count");
}

// A match group whose count no answer can mean: its units are the list, and the person is told.
TEST_F(LookUpTest, APickerWhoseCountCantBeMeantShowsTheUnitsThatCame) {
  openCycleCount();
  typeSerial(kSharedSerial);
  settle();
  const auto shared = picker();
  ASSERT_TRUE(shared) << uitest::dump();
  // Copies the units from a real picker, then pops it, so fresh pickers can be pushed with the
  // same units but a false totalCount.
  const auto units = shared->multipleCycleCountEquipmentDetails.value();
  navigation->popViewController(false);
  settle();
  for (const std::int64_t claimed :
       {std::int64_t{2'000'000'000}, std::int64_t{-3}, std::int64_t{4'294'967'298}}) {
    SCOPED_TRACE(claimed);
    auto list = std::dynamic_pointer_cast<ScanMultipleMatchListViewController>(
        ScanMultipleMatchListViewController::instantiate());
    ASSERT_TRUE(list);
    list->multipleCycleCountEquipmentDetails = units;
    list->totalCount = claimed;
    list->barcode = kSharedSerial;
    navigation->pushViewController(list, false);
    settle();
    // Whatever total is claimed, the rows come from the units that were sent.
    ASSERT_EQ(list->tableView->numberOfRows(0), 2);
    auto second = std::dynamic_pointer_cast<tallowmere::MultipleMatchListCell>(
        list->tableView->cellForRow({0, 1}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->labelUnitNumber->text(), units.equipmentsList[1].unitNo);
    EXPECT_TRUE(shows("2 items with same serial # found!"));
    EXPECT_TRUE(
        shows("The service's answer gave a count of units that can't be right. The units "
              "it sent are shown."));
    // Dismisses the warning before the picker is popped for the next case.
    ASSERT_TRUE(uitest::tap(uitest::findByText("Ok")));
    navigation->popViewController(false);
    settle();
  }
}

TEST_F(LookUpTest, APickersCountTheServiceDoesNotTakeIsToldOnceAndTheListStays) {
  openCycleCount();
  typeSerial(kSharedSerial);
  settle();
  auto list = picker();
  ASSERT_TRUE(list) << uitest::dump();
  auto second = std::dynamic_pointer_cast<tallowmere::MultipleMatchListCell>(
      list->tableView->cellForRow({0, 1}));
  ASSERT_TRUE(second);
  for (const auto outage : {Outage::json503, Outage::noAnswer, Outage::dropped}) {
    SCOPED_TRACE(static_cast<int>(outage));
    const auto before = outageAlertsShown();
    breakService(outage, kSavePath);
    // A failed save from a picker row shows one alert and leaves the picker up, so the same row
    // can be tried again.
    ASSERT_TRUE(uitest::tap(second->buttonCycleCount.get()));
    settle();
    ASSERT_TRUE(outageAlert()) << uitest::dump();
    EXPECT_EQ(outageAlertsShown() - before, 1);
    EXPECT_FALSE(shows("Item could not be counted!")) << "told once";
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    settle(2.1);
    EXPECT_EQ(top(), list) << "the picker stays for a retry";
    restoreService();
  }
  EXPECT_TRUE(countedUnits().empty());
  ASSERT_TRUE(uitest::tap(second->buttonCycleCount.get()));
  ASSERT_TRUE(waitFor([&] { return !countedUnits().empty(); }));
  // The retry after restoring the service saves exactly one unit.
  EXPECT_EQ(countedUnits().size(), 1u);
}

}  // namespace
}  // namespace tests
