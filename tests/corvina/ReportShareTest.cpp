/*
 * Drives the report's share-sheet path. emailLogs with the mail flag off archives the logs under
 * the model's fileName plus one zip per listed store. It then presents an activity sheet whose
 * items are those archive paths in order, followed by an item source for the message. Tests
 * inspect the items, the excluded targets and the item source's answer for each target, then
 * perform a target, cancel or tap, and check the recorder, the exports folder and that the
 * archives are deleted. Store B stays open in write-ahead-log mode for each test, so every report
 * also has to carry rows that exist only in its log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "corvina/LogUtility/DiagnosticsReport.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/share/UIActivityViewController.h"
#include "platform/ui/UIPopoverPresentationController.h"
#include "tests/corvina/ReportFixture.h"
#include "tests/support/ZipReader.h"

namespace fs = std::filesystem;

namespace {

namespace uitest = platform::ui::testing;
using platform::mail::MFMailComposeResult;
using platform::share::UIActivityItemSource;
using platform::share::UIActivityViewController;
namespace activity = platform::share::activity;

// The share extension identifier that the sheet must still offer and that the item source answers
// with HTML.
constexpr std::string_view kOutlook = "com.microsoft.Office.Outlook.compose-shareextension";

class ReportShareTest : public tests::ReportFixture {
 protected:
  // A is a plain one-row store; B is opened live, with a second row left uncheckpointed in its
  // log.
  ReportShareTest() {
    makeDatabase(applicationSupport() / "A.sqlite");
    liveStore = openLiveStore(applicationSupport() / "B.sqlite");
  }

  // B is in use, its rows still in the write-ahead log.
  std::unique_ptr<tests::LiveWalStore> liveStore;

  // Full details with A and then B as stores, so the archives come out in that order.
  std::shared_ptr<corvina::LogEmailModel> details() const {
    auto model = fullDetails();
    model->sqlDbPaths = {applicationSupport() / "A.sqlite", applicationSupport() / "B.sqlite"};
    return model;
  }

  // Starts a report with the default mail client off and waits for the sheet.
  std::shared_ptr<UIActivityViewController> shareReport(
      std::shared_ptr<corvina::LogEmailModel> model) {
    // Passing false selects the activity sheet instead of the mail composer.
    manager.emailLogs(host, std::move(model), false, recorder());
    return waitForPresented<UIActivityViewController>();
  }

  // Archive paths in the order the sheet lists them: the logs zip named after the model's fileName
  // in documents, then A and B, each beside its store with .zip added.
  std::vector<fs::path> archives(const std::string& logsName = "Diagnostics.zip") const {
    return {documents() / logsName, applicationSupport() / "A.sqlite.zip",
            applicationSupport() / "B.sqlite.zip"};
  }

  // The message provider sits after the archive paths as the last item; std::get throws if that
  // item is a path instead.
  static std::shared_ptr<UIActivityItemSource> itemSource(const UIActivityViewController& sheet) {
    return std::get<std::shared_ptr<UIActivityItemSource>>(sheet.activityItems().back());
  }

  // The folder where performing a target writes what the sheet shares; tests block it by putting a
  // file in its place.
  fs::path exports() const { return UIActivityViewController::exportsFolder(); }
};

TEST_F(ReportShareTest, SheetGetsTheArchivesInOrderThenTheMessage) {
  // A stale file at the logs archive's path must be replaced, not reused: the fresh zip has to
  // hold the error log.
  tests::writeFile(documents() / "Diagnostics.zip", "left over from an earlier report");
  // The share path runs even where mail could not be sent.
  platform::UserDefaults::standard().setBool(
      std::string(platform::mail::MFMailComposeViewController::canSendMailKey), false);

  const auto sheet = shareReport(details());
  ASSERT_TRUE(sheet);

  const auto& items = sheet->activityItems();
  ASSERT_EQ(items.size(), 4u);
  // The items are three paths, for the logs, A and B, followed by the item source; zipFileUrls
  // lists the same paths for later deletion.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::get<fs::path>(items[i]), archives()[i]);
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<UIActivityItemSource>>(items[3]));
  EXPECT_EQ(manager.zipFileUrls, archives());
  // The share path names its logs archive after the model, so the mail path's Logs.zip never
  // appears here.
  EXPECT_FALSE(fs::exists(documents() / "Logs.zip"));
  const auto fresh = tests::readZip(documents() / "Diagnostics.zip");
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->contains("Logs/ErrorLog_5-Mar-2024.txt"));
}

TEST_F(ReportShareTest, ExcludedTargetsLeaveMailAndOutlookOffered) {
  const auto sheet = shareReport(details());
  ASSERT_TRUE(sheet);

  // The exact count pins down the exclusion list, and the loop samples built-in and third-party
  // targets that must be hidden.
  EXPECT_EQ(sheet->excludedActivityTypes().size(), 31u);
  for (const std::string_view excluded :
       {activity::airDrop, activity::message, activity::copyToPasteboard, activity::markupAsPDF,
        std::string_view("com.apple.reminders.RemindersEditorExtension"),
        std::string_view("com.ifttt.ifttt.share")}) {
    EXPECT_FALSE(sheet->offers(excluded)) << excluded;
  }
  EXPECT_TRUE(sheet->offers(activity::mail));
  EXPECT_TRUE(sheet->offers(kOutlook));
  sheet->cancel();
}

// Only the kOutlook target gets HTML; mail and an unknown target get the plain body. The expected
// HTML is rebuilt here: a carriage return and a space, the tags, and each newline turned into
// <br>. So a body of a, newline, b becomes \r <html><body><p>a<br>b</p></body></html>.
TEST_F(ReportShareTest, MessageIsHtmlOnlyForOutlook) {
  const auto model = details();
  const auto sheet = shareReport(model);
  ASSERT_TRUE(sheet);
  const auto source = itemSource(*sheet);
  const std::string body =
      corvina::diagnosticsReportText(*model, corvina::ReportDevice::current(), false);
  std::string html = "\r <html><body><p>";
  for (const char c : body) html += c == '\n' ? std::string("<br>") : std::string(1, c);
  html += "</p></body></html>";

  EXPECT_EQ(source->activityViewControllerItemForActivityType(*sheet, std::string(kOutlook)), html);
  EXPECT_EQ(source->activityViewControllerItemForActivityType(*sheet, std::string(activity::mail)),
            body);
  EXPECT_EQ(source->activityViewControllerItemForActivityType(*sheet, std::nullopt), body);
  EXPECT_EQ(source->activityViewControllerPlaceholderItem(*sheet), *model->subject);
  EXPECT_EQ(source->activityViewControllerSubjectForActivityType(*sheet, std::string(kOutlook)),
            *model->subject);

  // Performing the target writes the item it was given to Message.txt in exports, which shows the
  // sheet asked the source with that target's type.
  ASSERT_TRUE(sheet->perform(kOutlook));
  EXPECT_EQ(tests::readFile(exports() / "Message.txt"), html);
}

TEST_F(ReportShareTest, NoSubjectGivesEmptyPlaceholderAndSubject) {
  auto model = details();
  // With no subject, the placeholder and the subject fall back to empty strings instead of
  // failing.
  model->subject.reset();
  const auto sheet = shareReport(model);
  ASSERT_TRUE(sheet);
  const auto source = itemSource(*sheet);

  EXPECT_EQ(source->activityViewControllerPlaceholderItem(*sheet), "");
  EXPECT_EQ(source->activityViewControllerSubjectForActivityType(*sheet, std::nullopt), "");
  sheet->cancel();
}

TEST_F(ReportShareTest, ClosingTheSheetDeletesTheArchivesAndReports) {
  struct Case {
    const char* name;
    std::optional<std::string_view> target;  // none: the user cancels
    bool blockExports;
    bool sent;
    MFMailComposeResult result;
  };
  // The blocked-exports case is last because it leaves exports as a plain file. A completed target
  // counts as sent, and a failed export as failed.
  const Case cases[] = {
      {"cancelled", std::nullopt, false, false, MFMailComposeResult::cancelled},
      {"completed", activity::mail, false, true, MFMailComposeResult::sent},
      {"failed", activity::mail, true, false, MFMailComposeResult::failed},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (c.blockExports) {
      fs::remove_all(exports());
      // A file at the exports path makes perform fail, which the sheet reports as a failed
      // completion.
      std::ofstream(exports()) << "not a folder";
    }
    const auto sheet = shareReport(details());
    ASSERT_TRUE(sheet) << c.name;

    if (c.target) {
      EXPECT_TRUE(sheet->perform(*c.target)) << c.name;
    } else {
      sheet->cancel();
    }

    ASSERT_TRUE(waitForOutcomes(i + 1)) << c.name;
    EXPECT_EQ(outcomes()[i].sent, c.sent) << c.name;
    EXPECT_EQ(outcomes()[i].result, c.result) << c.name;
    EXPECT_TRUE(outcomes()[i].onMainThread) << c.name;
    // Every way of closing the sheet removes all three archives.
    for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive)) << c.name;
  }
  // No case reports twice: there is one outcome per closed sheet.
  EXPECT_EQ(outcomes().size(), std::size(cases));
}

TEST_F(ReportShareTest, ChosenTargetExportsTheSameArchives) {
  const auto model = details();
  // Setting fileName renames the logs archive, and the exported copy keeps that name.
  model->fileName = "Report.zip";
  const auto sheet = shareReport(model);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(std::get<fs::path>(sheet->activityItems()[0]), documents() / "Report.zip");

  ASSERT_TRUE(sheet->perform(activity::mail));

  ASSERT_TRUE(waitForOutcomes(1));
  const auto logs = tests::readZip(exports() / "Report.zip");
  ASSERT_TRUE(logs);
  EXPECT_EQ(logs->at("Logs/ErrorLog_5-Mar-2024.txt"),
            tests::readFile(this->logs() / "ErrorLog_5-Mar-2024.txt"));
  // Exported store archives keep the dot in their names, unlike mail attachment names; B's two
  // rows show that its log was carried along.
  const std::pair<const char*, std::vector<std::string>> databases[] = {
      {"A.sqlite", {"7|1"}}, {"B.sqlite", {"7|1", "8|0"}}};
  for (const auto& [database, rows] : databases) {
    const auto entries = tests::readZip(exports() / (std::string(database) + ".zip"));
    ASSERT_TRUE(entries) << database;
    ASSERT_EQ(entries->size(), 1u) << database;
    EXPECT_EQ(settingsRowsIn(entries->at(database)), rows) << database;
  }
  // A mail target gets the plain body and the subject as separate exported files.
  EXPECT_EQ(tests::readFile(exports() / "Message.txt"),
            corvina::diagnosticsReportText(*model, corvina::ReportDevice::current(), false));
  EXPECT_EQ(tests::readFile(exports() / "Subject.txt"), *model->subject);
}

// Calls emailLogsWithActivityController directly: when zipping fails, it calls the completion
// before returning, on this thread, and queues no sheet.
TEST_F(ReportShareTest, ZippingFailureReportsOnceOnTheCallingThreadAndShowsNoSheet) {
  struct Case {
    const char* name;
    bool removeLogs;
    std::vector<fs::path> databases;
  };
  const Case cases[] = {
      {"no logs folder yet", true, {}},
      {"first database missing", false, {"Gone.sqlite", "B.sqlite"}},
  };
  for (const Case& c : cases) {
    if (c.removeLogs) fs::remove_all(logs());
    auto model = details();
    // The case's list replaces A and B. The first case has no stores at all, so only the missing
    // logs folder can make it fail.
    model->sqlDbPaths.clear();
    for (const auto& name : c.databases) model->sqlDbPaths.push_back(applicationSupport() / name);
    const std::size_t before = outcomes().size();

    manager.emailLogsWithActivityController("body", "subject", model, host, recorder());

    // This is checked before anything is pumped, so the outcome cannot have come through the main
    // queue.
    ASSERT_EQ(outcomes().size(), before + 1) << c.name;  // already called, on this thread
    EXPECT_FALSE(outcomes().back().sent) << c.name;
    EXPECT_EQ(outcomes().back().result, MFMailComposeResult::failed) << c.name;
    // Drains the main queue in case a sheet presentation was queued; none may appear.
    platform::dispatch::mainQueue().drain();
    EXPECT_EQ(host->presentedViewController(), nullptr) << c.name;
    // In the second case B follows the missing store, and no archive of B may remain.
    EXPECT_FALSE(fs::exists(applicationSupport() / "B.sqlite.zip")) << c.name;
    // An archive made before the failure goes with the report.
    for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive)) << c.name;
    // Restores an error log for the next case, since the first case removed the logs folder.
    tests::writeFile(logs() / "ErrorLog_5-Mar-2024.txt", "{}");
  }
}

// The device profile decides whether the sheet gets a popover; showHost rebuilds the host on the
// new screen so the report is presented there.
TEST_F(ReportShareTest, OnAPadTheSheetPointsAtTheScreenCentreWithoutAnArrow) {
  struct Case {
    const char* name;
    platform::ui::DeviceProfile profile;
    bool popover;
  };
  const Case cases[] = {
      {"phone", tests::iPhone13Profile(), false},
      {"pad", platform::ui::DeviceProfile::pad(), true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    platform::ui::DeviceProfile::setCurrent(c.profile);
    showHost();

    const auto sheet = shareReport(details());
    ASSERT_TRUE(sheet) << c.name;

    const auto popover = sheet->popoverPresentationController();
    ASSERT_EQ(popover != nullptr, c.popover) << c.name;
    if (popover) {
      // A zero-size source rect anchored to the host's view, with no arrow direction permitted.
      EXPECT_EQ(popover->sourceRect(), (platform::ui::CGRect{384, 512, 0, 0})) << c.name;
      EXPECT_EQ(popover->sourceView(), host->view()) << c.name;
      EXPECT_EQ(popover->permittedArrowDirections(),
                platform::ui::UIPopoverPresentationController::none)
          << c.name;
    }
    sheet->cancel();
    // Waiting for each cancel's outcome ends that report before the next case starts.
    ASSERT_TRUE(waitForOutcomes(i + 1)) << c.name;
  }
}

TEST_F(ReportShareTest, SheetChosenOnScreenReportsSent) {
  const auto sheet = shareReport(details());
  ASSERT_TRUE(sheet);
  ASSERT_EQ(uitest::topScreen(), sheet);

  // Tapping the on-screen Mail entry goes through the same completion as perform.
  ASSERT_TRUE(uitest::tap(uitest::findByText("Mail")));

  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_TRUE(outcomes()[0].sent);
  EXPECT_EQ(outcomes()[0].result, MFMailComposeResult::sent);
  EXPECT_EQ(uitest::topScreen(), host);
  for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive));
}

}  // namespace
