// A second instance of the app on the same home makes and removes its report archives at the
// same places while this one makes its report.
#include <gtest/gtest.h>

#include "platform/share/UIActivityViewController.h"
#include "tests/corvina/ReportFixture.h"
#include "tests/support/OtherInstance.h"
#include "tests/support/ZipReader.h"

namespace fs = std::filesystem;

namespace {

using platform::mail::MFMailComposeResult;
using platform::mail::MFMailComposeViewController;
using platform::share::UIActivityViewController;
namespace activity = platform::share::activity;

// Runs an endless stream of another instance's reports against the same home while this instance
// makes real ones, and checks that each real report's archives still hold the whole logs and the
// whole store.
class ReportTwoInstancesTest : public tests::ReportFixture {
 protected:
  ReportTwoInstancesTest() { makeDatabase(store()); }

  fs::path store() const { return applicationSupport() / "Tallowmere.sqlite"; }

  std::shared_ptr<corvina::LogEmailModel> details() const {
    auto model = std::make_shared<corvina::LogEmailModel>();
    model->sqlDbPaths = {store()};
    return model;
  }

  // Another instance on this home: shares a report and removes its archives, over and over.
  // Its sheets never show: it has no screen.
  void actAsOtherInstance() const {
    // Runs until the OtherInstance harness stops it. The null presenter means no sheet is ever
    // shown, and the empty completion keeps these outcomes out of the recorder.
    for (;;) {
      manager.emailLogsWithActivityController("other instance", "", details(), nullptr, {});
      // deleteZip removes the archives at the shared paths, the same places this instance's report
      // is writing to or reading from at the same time.
      manager.deleteZip();
    }
  }

  // Whether a report's archives, as the person gets them, hold the logs and the store whole.
  ::testing::AssertionResult whole(const std::string& logsArchive,
                                   const std::string& storeArchive) const {
    // Archives arrive as bytes: either the mail attachments' data or the exported files read back
    // from disk.
    const auto logEntries = tests::readZip(
        std::span(reinterpret_cast<const std::uint8_t*>(logsArchive.data()), logsArchive.size()));
    if (!logEntries) return ::testing::AssertionFailure() << "the logs archive is no zip";
    if (logEntries->find("Logs/ErrorLog_5-Mar-2024.txt") == logEntries->end() ||
        logEntries->at("Logs/ErrorLog_5-Mar-2024.txt") !=
            tests::readFile(logs() / "ErrorLog_5-Mar-2024.txt")) {
      return ::testing::AssertionFailure() << "the logs archive lacks the error log";
    }
    const auto storeEntries = tests::readZip(
        std::span(reinterpret_cast<const std::uint8_t*>(storeArchive.data()), storeArchive.size()));
    if (!storeEntries || storeEntries->size() != 1 ||
        !storeEntries->contains("Tallowmere.sqlite")) {
      return ::testing::AssertionFailure() << "the store archive is no zip of the store";
    }
    // The archive counts as whole only if it opens as the store and holds its one row.
    if (settingsRowsIn(storeEntries->at("Tallowmere.sqlite")) != std::vector<std::string>{"7|1"}) {
      return ::testing::AssertionFailure() << "the store archive lacks the store's row";
    }
    return ::testing::AssertionSuccess();
  }
};

// Alternates mail and share reports for 15 rounds while the other instance keeps working, 30
// reports in all. reports counts the outcomes so far, so each wait targets the next one.
TEST_F(ReportTwoInstancesTest, ReportMadeWhileAnotherInstanceMakesAndRemovesArchivesIsWhole) {
  struct Case {
    const char* name;
    bool byMail;
  };
  const Case cases[] = {{"mail", true}, {"share sheet", false}};
  constexpr int kRounds = 15;

  const tests::OtherInstance other([this] { actAsOtherInstance(); });
  ASSERT_TRUE(other.started());

  std::size_t reports = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
      manager.emailLogs(host, details(), c.byMail, recorder());
      // Shown, or ended before it could be.
      ASSERT_TRUE(pumpUntil([&] {
        return host->presentedViewController() != nullptr || outcomes().size() > reports;
      }));
      ASSERT_EQ(outcomes().size(), reports) << "the report ended without a screen";
      // waitForPresented also moves the clock past the transition, so the screen is in place
      // before it is used.
      const auto shown = waitForPresented<platform::ui::UIViewController>();
      ASSERT_TRUE(shown);

      if (c.byMail) {
        const auto composer = std::dynamic_pointer_cast<MFMailComposeViewController>(shown);
        ASSERT_TRUE(composer);
        const auto& attachments = composer->attachments();
        ASSERT_EQ(attachments.size(), 2u);
        const auto text = [](const std::vector<std::uint8_t>& data) {
          return std::string(data.begin(), data.end());
        };
        EXPECT_TRUE(whole(text(attachments[0].data), text(attachments[1].data)));
        composer->cancel();
      } else {
        const auto sheet = std::dynamic_pointer_cast<UIActivityViewController>(shown);
        ASSERT_TRUE(sheet);
        // Saving to files exports the archives, which are then read back from exports below.
        ASSERT_TRUE(sheet->perform(activity::saveToFiles));
      }
      ASSERT_TRUE(waitForOutcomes(++reports));
      const tests::ReportOutcome outcome = outcomes().back();
      if (!c.byMail) {
        EXPECT_EQ(outcome.result, MFMailComposeResult::sent) << "the sheet could not export";
        const fs::path exports = UIActivityViewController::exportsFolder();
        EXPECT_TRUE(whole(tests::readFile(exports / "Diagnostics.zip"),
                          tests::readFile(exports / "Tallowmere.sqlite.zip")));
      }
      // Stops at the first failing report rather than piling further failures on top of it.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
