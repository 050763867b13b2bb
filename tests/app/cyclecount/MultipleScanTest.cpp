/*
 * Tests the cycle count screen's multiple scan, whose serials are read from camera images or
 * typed. Scans gather in the manager's multiscanDataArray and the screen's groups, show in the
 * summary list after FINISH SCAN, and go to the server in one save request. The helpers run a
 * scan, read the summary's units and each save request's units, submit and wait for the loader to
 * go, and count open reset questions and cameras that see a held-up code. Tests queue save answers
 * or break the service to check what the summary keeps, what a retry sends and what the server
 * records. Later tests cover the reset question, the picker hand-back and the outage alert.
 */
#include <gmock/gmock.h>

#include "app/cyclecount/MultipleScanUniqueMatchListViewController.h"
#include "app/cyclecount/ScanMultipleMatchListViewController.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/json/Json.h"
#include "platform/media/AVCaptureSession.h"
#include "platform/media/CameraFrames.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/cyclecount/CycleCountFixture.h"
#include "tests/support/CodeImages.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::MultipleScanUniqueMatchListViewController;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Demo units of company 100 with serials of their own.
const std::vector<std::pair<std::string, std::string>> kUnits = {
    {"OAK0WSMSFW8", "N10001"}, {"TM0000002", "N10002"}, {"TM0000003", "N10003"}};

class MultipleScanTest : public CycleCountTest {
 protected:
  // Null unless the summary list is the top screen.
  std::shared_ptr<MultipleScanUniqueMatchListViewController> summary() const {
    return std::dynamic_pointer_cast<MultipleScanUniqueMatchListViewController>(top());
  }
  // A multiple scan of these serials by camera.
  void scanUnits(const std::vector<std::string>& serials) {
    switchToMultipleScan();
    for (const auto& code : serials) {
      showCode(code);
      // Waits until the label begins with the manager's scan count and the server has seen at
      // least that many look-ups. For example, after the second code the label starts with "2" and
      // two look-ups are recorded. Each code's look-up thus finishes before the next code is
      // shown.
      EXPECT_TRUE(waitFor([&] {
        return screen->labelItemScanned->text().value_or("").find(
                   std::to_string(manager.multiscanDataArray.get().size())) == 0 &&
               requestsTo(kLookUpPath).size() >= manager.multiscanDataArray.get().size();
      }));
      settle();
    }
    // One entry per serial shown, so a serial scanned twice counts twice.
    EXPECT_EQ(manager.multiscanDataArray.get().size(), serials.size());
  }
  // Multiple scan of these serials, then FINISH SCAN.
  std::shared_ptr<MultipleScanUniqueMatchListViewController> scanAndFinish(
      const std::vector<std::string>& serials) {
    openCycleCount();
    scanUnits(serials);
    EXPECT_FALSE(screen->btnFinishScan->isHidden());
    // Once units are scanned, FINISH SCAN is visible and its height constraint is 44.
    EXPECT_EQ(screen->finishScanButtonHeightLayoutConstraint.lock()->constant(), 44);
    EXPECT_TRUE(uitest::tap(screen->btnFinishScan.get()));
    settle();
    return summary();
  }
  // Multiple scan of the three demo units by camera, then FINISH SCAN.
  std::shared_ptr<MultipleScanUniqueMatchListViewController> scanThreeAndFinish() {
    auto list = scanAndFinish({kUnits[0].first, kUnits[1].first, kUnits[2].first});
    EXPECT_EQ(screen->labelItemScanned->text(), "3 Item scanned successfully");
    return list;
  }
  // The reset questions on screen.
  static std::size_t openQuestions() {
    // Counts only confirmation views that are in a window and not hidden, so a question that was
    // dismissed but is still alive is not counted.
    std::size_t open = 0;
    for (const auto& view : uitest::findAllByClass("ConfirmationView")) {
      if (view->window() && !view->isHidden()) ++open;
    }
    return open;
  }
  // Holds an image of the code up to the camera: how many running cameras saw it.
  std::size_t holdUp(const std::string& code) {
    // Writes a Code 128 image of the code into the temp home. The count of running sessions that
    // received the image is read before settling.
    const auto image = home.path() / "held.png";
    EXPECT_TRUE(writeCodeImage(image, "Code128", code));
    const auto seen = platform::media::CameraFrames::shared().show(image).runningSessions;
    settle();
    return seen;
  }
  std::vector<std::string> summaryUnits() const {
    std::vector<std::string> units;
    for (const auto& unit : summary()->multipleCycleCountEquipmentDetails->equipmentsList) {
      units.push_back(unit.unitNo);
    }
    return units;
  }
  void submit() {
    ASSERT_TRUE(uitest::tap(summary()->buttonSubmitScan.get()));
    // The wait's result is not asserted; the settle after it still runs.
    waitFor([] { return !uitest::findByTag(tallowmere::loaderViewTag); });
    settle();
  }
  std::vector<std::string> sentUnits(std::size_t request) {
    std::vector<std::string> units;
    // at() throws when fewer save requests were made; index 0 is the first.
    const auto body = requestsTo(kSavePath).at(request).json.value();
    for (const auto& row : body["BarcodeReq"]) {
      units.push_back(row["UnitNo"]);
    }
    return units;
  }
};

// The three units go out in one request naming office EO-101-YARD and company 100. Afterwards the
// manager's list and the screen's groups are empty, FINISH SCAN is hidden and the camera runs
// again.
TEST_F(MultipleScanTest, ThreeScannedUnitsAreSubmittedAtOnceAndEachIsCountedOnce) {
  auto list = scanThreeAndFinish();
  ASSERT_TRUE(list) << uitest::dump();
  EXPECT_THAT(summaryUnits(), ElementsAre("N10001", "N10002", "N10003"));
  EXPECT_TRUE(shows("Scanned (3 items)"));
  submit();
  EXPECT_THAT(countedUnits(), ElementsAre("N10001", "N10002", "N10003"));
  const auto body = requestsTo(kSavePath).at(0).json.value();
  EXPECT_EQ(body["AppCurrentOffice"], "EO-101-YARD");
  EXPECT_EQ(body["Company"], "100");
  EXPECT_TRUE(shows("3 Items submitted successfully."));
  // Gives the success message time to go and the screen time to return from the summary.
  settle(2.1);
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(manager.multiscanDataArray.get().empty());
  EXPECT_TRUE(screen->multipleCycleCountDetailsArray.empty());
  EXPECT_TRUE(screen->btnFinishScan->isHidden()) << "an empty scan shows no FINISH SCAN";
  EXPECT_TRUE(cameraRunning());
}

TEST_F(MultipleScanTest, APartialFailureKeepsOnlyTheUnitsNotAcceptedSoARetryCountsNoneTwice) {
  ASSERT_TRUE(scanThreeAndFinish());
  // Only N10002 is marked not submitted, so the failure is told and the summary keeps just that
  // unit.
  devServer.server().enqueueAnswer(kSavePath, {200, R"([{"key": "N10001", "isSubmitted": true},
                          {"key": "N10002", "isSubmitted": false},
                          {"key": "N10003", "isSubmitted": true}])"});
  submit();
  EXPECT_TRUE(shows("Something went wrong."));
  ASSERT_TRUE(answerPopup("Ok"));
  EXPECT_THAT(summaryUnits(), ElementsAre("N10002"));
  EXPECT_TRUE(shows("Scanned (1 items)"));
  submit();
  // Index 1 is the retry, the second save request, and it carries only N10002.
  EXPECT_THAT(sentUnits(1), ElementsAre("N10002"));
  EXPECT_THAT(countedUnits(), ElementsAre("N10002"));
  settle(2.1);
  EXPECT_EQ(top(), screen);
}

struct SubmitAnswerCase {
  const char* name;
  std::vector<std::string> serials;
  // The units expected to stay in the summary after the failure, which the retry must send alone.
  const char* answer;  // the server's records, which leave some unit not counted
  std::vector<std::string> kept;
};

// Runs the same submit-and-retry steps for each case in kAnswersOutOfStep.
class SubmitAnswerTest : public MultipleScanTest,
                         public ::testing::WithParamInterface<SubmitAnswerCase> {};

TEST_P(SubmitAnswerTest, RecordsAreMatchedToTheSentUnitsByUnitNumberSoARetryCountsNoneTwice) {
  const auto& answer = GetParam();
  ASSERT_TRUE(scanAndFinish(answer.serials));
  devServer.server().enqueueAnswer(kSavePath, {200, answer.answer});
  submit();
  EXPECT_TRUE(shows("Something went wrong."));
  ASSERT_TRUE(answerPopup("Ok"));
  EXPECT_THAT(summaryUnits(), ElementsAreArray(answer.kept));
  submit();
  EXPECT_THAT(countedUnits(), ElementsAreArray(answer.kept)) << "the retry sends only these";
}

// Out of order, N10002 is still the only unit kept, so records are matched by key and not by
// position. In the second case three rows go out and two records come back. The N10001 record
// settles both of its rows, and only N10002 stays.
const SubmitAnswerCase kAnswersOutOfStep[] = {
    {"RecordsInAnotherOrder",
     {kUnits[0].first, kUnits[1].first, kUnits[2].first},
     R"([{"key": "N10002", "isSubmitted": false}, {"key": "N10001", "isSubmitted": true},
         {"key": "N10003", "isSubmitted": true}])",
     {"N10002"}},
    // Its two rows answered by one record.
    {"AUnitScannedTwice",
     {kUnits[0].first, kUnits[0].first, kUnits[1].first},
     R"([{"key": "N10001", "isSubmitted": true}, {"key": "N10002", "isSubmitted": false}])",
     {"N10002"}},
};

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(AnswersOutOfStep, SubmitAnswerTest, ::testing::ValuesIn(kAnswersOutOfStep),
                         [](const ::testing::TestParamInfo<SubmitAnswerCase>& info) {
                           return std::string(info.param.name);
                         });

// Empty or non-list answers show "Something went wrong." and a 500 shows "Items Submission
// failed."; each keeps the summary with all three units and the manager's three scans. The final
// submit gets the demo server's answer and records all three.
TEST_F(MultipleScanTest, AnAnswerThatConfirmsTooFewUnitsOrAServerErrorKeepsTheList) {
  const struct {
    const char* name;
    int status;
    const char* body;
    const char* shown;
  } cases[] = {
      {"empty list", 200, "[]", "Something went wrong."},
      {"not a list", 200, R"({"ok": true})", "Something went wrong."},
      {"server error", 500, R"({"ErrorDescription": "down"})", "Items Submission failed."},
  };
  ASSERT_TRUE(scanThreeAndFinish());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    devServer.server().enqueueAnswer(kSavePath, {c.status, c.body});
    submit();
    EXPECT_TRUE(shows(c.shown));
    // The result of answering is not asserted here.
    answerPopup("Ok");
    settle(2.1);
    ASSERT_TRUE(summary()) << "the summary stays";
    EXPECT_EQ(summaryUnits().size(), 3u);
    EXPECT_EQ(manager.multiscanDataArray.get().size(), 3u);
  }
  submit();
  EXPECT_THAT(countedUnits(), ElementsAre("N10001", "N10002", "N10003"));
}

TEST_F(MultipleScanTest, ASubmitTheServiceDoesNotTakeIsToldOnceAndKeepsTheList) {
  ASSERT_TRUE(scanThreeAndFinish());
  for (const auto outage : {Outage::json503, Outage::noAnswer, Outage::dropped}) {
    SCOPED_TRACE(static_cast<int>(outage));
    // Read before the submit, so the difference counts only this submit's alerts.
    const auto before = outageAlertsShown();
    breakService(outage, kSavePath);
    submit();
    ASSERT_TRUE(outageAlert()) << uitest::dump();
    EXPECT_EQ(outageAlertsShown() - before, 1);
    EXPECT_FALSE(shows("Items Submission failed.")) << "told once";
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    settle(2.1);
    ASSERT_TRUE(summary()) << "the summary stays";
    EXPECT_EQ(summaryUnits().size(), 3u);
    // Each outage kind breaks only the next submit, so the loop restores the demo server before
    // the next kind.
    restoreService();
  }
  // None of the three outages recorded a count.
  EXPECT_TRUE(countedUnits().empty());
  submit();
  EXPECT_THAT(countedUnits(), ElementsAre("N10001", "N10002", "N10003"));
}

// Deleting row 1 drops N10002 from the summary only. Clear all asks first: NO keeps the summary,
// and YES returns to the cycle count screen and empties the manager's scan without sending
// anything.
TEST_F(MultipleScanTest, DeletingARowShortensTheListAndClearAllAsksBeforeDroppingTheScan) {
  ASSERT_TRUE(scanThreeAndFinish());
  auto list = summary();
  auto row = std::dynamic_pointer_cast<tallowmere::MultipleScanUniqueMatchListCell>(
      list->tableView->cellForRow({0, 1}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->labelModelCodeDescriptionTitle->text(), "Model Code and Description");
  ASSERT_TRUE(uitest::tap(row->buttonDelete.get()));
  uitest::drain();
  EXPECT_THAT(summaryUnits(), ElementsAre("N10001", "N10003"));
  EXPECT_TRUE(shows("Scanned (2 items)"));
  EXPECT_EQ(manager.multiscanDataArray.get().size(), 3u) << "the summary works on its own copy";

  ASSERT_TRUE(uitest::tap(list->buttonClearScan.get()));
  settle();
  EXPECT_TRUE(shows("This will cancel your current scan.\n Do you wish to conntinue?"));
  ASSERT_TRUE(answerPopup("NO"));
  EXPECT_EQ(top(), list);
  ASSERT_TRUE(uitest::tap(list->buttonClearScan.get()));
  settle();
  ASSERT_TRUE(answerPopup("YES"));
  settle();
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(manager.multiscanDataArray.get().empty());
  EXPECT_TRUE(countedUnits().empty());
}

// In multiple scan a shared serial opens the picker. Picking row 0 hands that unit back without a
// save request, and the summary then lists it first, before the typed N10001.
TEST_F(MultipleScanTest, ASharedSerialsUnitChosenInThePickerJoinsTheScan) {
  openCycleCount();
  switchToMultipleScan();
  typeSerial(kSharedSerial);
  settle();
  auto picker = std::dynamic_pointer_cast<tallowmere::ScanMultipleMatchListViewController>(top());
  ASSERT_TRUE(picker);
  const auto chosen = picker->multipleCycleCountEquipmentDetails->equipmentsList[0].unitNo;
  ASSERT_TRUE(uitest::selectRow(picker->tableView, {0, 0}));
  settle(2.1);
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(requestsTo(kSavePath).empty()) << "a hand-back sends nothing";
  // The hand-back label ends with "!", while a typed or camera scan's label does not.
  EXPECT_EQ(screen->labelItemScanned->text(), "1 Item scanned successfully!");
  typeSerial(kUnits[0].first);
  settle();
  EXPECT_EQ(screen->labelItemScanned->text(), "2 Item scanned successfully");
  ASSERT_TRUE(uitest::tap(screen->btnFinishScan.get()));
  settle();
  ASSERT_TRUE(summary());
  EXPECT_THAT(summaryUnits(), ElementsAre(chosen, "N10001"));
}

TEST_F(MultipleScanTest, SwitchingToSingleScanOrGoingBackWithUnitsAsksFirst) {
  openCycleCount();
  switchToMultipleScan();
  typeSerial(kUnits[0].first);
  settle();
  ASSERT_EQ(manager.multiscanDataArray.get().size(), 1u);
  // Segment button 0 is single scan; with one unit scanned, the switch asks before resetting.
  ASSERT_TRUE(uitest::tap(screen->segmentControl->buttons()[0]));
  settle();
  EXPECT_TRUE(shows("You are about to reset your scan!\nDo you wish to continue?"));
  ASSERT_TRUE(answerPopup("NO"));
  settle();
  EXPECT_EQ(screen->segmentControl->selectedSegmentIndex(), 1) << "back on multiple scan";
  EXPECT_EQ(manager.multiscanDataArray.get().size(), 1u);

  // Going back with units scanned asks the same question. NO stays and resumes the camera; YES
  // pops to the first screen and empties the scan.
  screen->goBack();
  settle();
  ASSERT_TRUE(answerPopup("NO"));
  settle();
  EXPECT_EQ(top(), screen);
  EXPECT_TRUE(cameraRunning()) << "No resumes the camera";
  screen->goBack();
  settle();
  ASSERT_TRUE(answerPopup("YES"));
  settle();
  EXPECT_EQ(top(), first);
  EXPECT_TRUE(manager.multiscanDataArray.get().empty());
}

TEST_F(MultipleScanTest, NothingIsReadWhileTheResetQuestionIsOpenAndItIsAskedOnce) {
  openCycleCount();
  scanUnits({kUnits[1].first, kUnits[2].first});
  // While the reset question is open the capture session is stopped, a held-up code reaches no
  // camera and the look-up count stays at 2.
  ASSERT_TRUE(uitest::tap(screen->segmentControl->buttons()[0]));
  settle();
  EXPECT_EQ(openQuestions(), 1u);
  EXPECT_FALSE(screen->barcodeScannerView->captureSession->isRunning()) << "stopped for it";
  EXPECT_EQ(holdUp(kUnits[0].first), 0u) << "no camera sees the label";
  EXPECT_EQ(requestsTo(kLookUpPath).size(), 2u);
  screen->restoreScanMode();  // as every appearance does
  settle();
  EXPECT_EQ(openQuestions(), 1u) << "never a second question over the first";

  // NO closes the question, resumes the camera and keeps multiple scan with both units.
  ASSERT_TRUE(answerPopup("NO"));
  settle();
  EXPECT_EQ(openQuestions(), 0u);
  EXPECT_TRUE(cameraRunning()) << "No resumes the camera";
  EXPECT_EQ(screen->segmentControl->selectedSegmentIndex(), 1);
  ASSERT_TRUE(uitest::tap(screen->btnFinishScan.get()));
  settle();
  ASSERT_TRUE(summary());
  EXPECT_THAT(summaryUnits(), ElementsAre("N10002", "N10003"));
}

TEST_F(MultipleScanTest, ACycleCountOpenedOverALeftoverScanReadsNothingUntilItsQuestionIsAnswered) {
  // Seeds one leftover entry for TM0000002 before opening, so the reset question is up as soon as
  // the screen shows.
  manager.multiscanDataArray.set({{kUnits[1].first, 1, false}});
  openCycleCount();
  EXPECT_EQ(openQuestions(), 1u);
  holdUp(kUnits[0].first);
  EXPECT_TRUE(requestsTo(kLookUpPath).empty()) << "nothing is read under the question";
  EXPECT_EQ(openQuestions(), 1u);

  // YES empties the leftover scan and starts the camera; after that, one shown code makes exactly
  // one look-up.
  ASSERT_TRUE(answerPopup("YES"));
  settle();
  EXPECT_TRUE(manager.multiscanDataArray.get().empty());
  EXPECT_TRUE(cameraRunning()) << "the answer starts the camera";
  showCode(kOneMatchSerial);
  EXPECT_TRUE(waitFor([this] { return requestsTo(kLookUpPath).size() == 1; }));
}

TEST_F(MultipleScanTest, WithoutTheMultipleScanRightTheModeControlIsGone) {
  // Without AllowMultipleCycleCount the mode control is hidden and its height constraint is 0.
  grantRole("AllowMultipleCycleCount", false);
  openCycleCount();
  EXPECT_TRUE(screen->segmentControl->isHidden());
  EXPECT_EQ(screen->sagmentControlHeightLayoutConstraint.lock()->constant(), 0);
}

}  // namespace
}  // namespace tests

namespace tests {
namespace {

using tallowmere::ScanUniqueMatchDetailsViewController;

TEST_F(MultipleScanTest, CountingTheOnlyUnitOfTheSummaryEndsTheScanOnTheCycleCount) {
  openCycleCount();
  switchToMultipleScan();
  typeSerial(kUnits[0].first);
  settle();
  ASSERT_TRUE(uitest::tap(screen->btnFinishScan.get()));
  settle();
  ASSERT_TRUE(summary());
  // The count screen for the summary's only unit reports item index 0 of 1. Counting it records
  // N10001, shows success and, after the 2.1 s settle, goes past the summary to the cycle count
  // screen with the scan emptied.
  ASSERT_TRUE(uitest::selectRow(summary()->tableView, {0, 0}));
  settle();
  auto unit = std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(top());
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->itemIndex, 0);
  EXPECT_EQ(unit->totalItemCount, 1);
  ASSERT_TRUE(uitest::tap(unit->buttonCycleCount.get()));
  ASSERT_TRUE(waitFor([&] { return !countedUnits().empty(); }));
  settle();
  EXPECT_TRUE(shows("Item counted successfully!"));
  settle(2.1);
  EXPECT_EQ(top(), screen) << "past the summary, back to the cycle count";
  EXPECT_TRUE(manager.multiscanDataArray.get().empty());
  EXPECT_THAT(countedUnits(), ElementsAre("N10001"));
}

TEST_F(MultipleScanTest, AUnitArrivingWithACountButNoGroupStartsANewGroup) {
  openCycleCount();
  switchToMultipleScan();
  // The manager holds one earlier entry while the screen has no groups, so the selected unit finds
  // no group for its serial.
  manager.multiscanDataArray.set({{"EARLIER", 1, false}});
  screen->multipleCycleCountDetailsArray.clear();
  tallowmere::CycleCountUnit unit;
  unit.unitNo = "N10002";
  // A new group keyed by the serial is made holding only this unit, and the label reads 2 with the
  // earlier entry in the manager.
  screen->itemSelected("TM0000002", unit);
  ASSERT_EQ(screen->multipleCycleCountDetailsArray.size(), 1u);
  const auto& group = screen->multipleCycleCountDetailsArray[0];
  EXPECT_EQ(group.key, "TM0000002");
  ASSERT_TRUE(group.value);
  ASSERT_EQ(group.value->equipmentsList.size(), 1u);
  EXPECT_EQ(group.value->equipmentsList[0].unitNo, "N10002");
  EXPECT_EQ(screen->labelItemScanned->text(), "2 Item scanned successfully");
}

TEST_F(MultipleScanTest, AServiceOutageDuringALookUpResumesTheCameraOnceItsAlertIsGone) {
  openCycleCount();
  // A plain-text 503 to the first look-up brings up the outage alert and stops the capture
  // session; Ok on that alert resumes the camera.
  devServer.server().enqueueAnswer(kLookUpPath, {503, "Service Unavailable", {}, "text/plain"});
  showCode(kUnits[0].first);
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kLookUpPath).empty(); }));
  settle();
  EXPECT_TRUE(manager.serviceDownMessageDisplayed) << "the outage alert is up";
  EXPECT_FALSE(screen->barcodeScannerView->captureSession->isRunning());
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  settle();
  EXPECT_TRUE(cameraRunning()) << "the camera resumes after the outage alert";
}

}  // namespace
}  // namespace tests
