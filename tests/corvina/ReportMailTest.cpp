/*
 * Drives the diagnostics report's mail path end to end on the fixture's real logs and store. Each
 * test calls emailLogs with the mail flag set and pumps the main queue until the composer is in
 * place. It then acts on the composer and reads what the recorder, the composer's attachments, the
 * outbox folder and the archive paths show. Outcomes pile up in the fixture across the cases of
 * one test, so the i-th case waits for i+1 outcomes and reads index i. Failure cases check that
 * the completion still arrives and that no archive is left behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "corvina/LogUtility/DiagnosticsReport.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/corvina/ReportFixture.h"
#include "tests/support/MailReader.h"
#include "tests/support/ZipReader.h"

namespace fs = std::filesystem;

namespace {

namespace uitest = platform::ui::testing;
using platform::mail::MFMailComposeResult;
using platform::mail::MFMailComposeViewController;

class ReportMailTest : public tests::ReportFixture {
 protected:
  // Every test here starts with one store holding one row at Tallowmere.sqlite, the name that
  // archives() expects its zip to sit beside.
  ReportMailTest() { makeDatabase(applicationSupport() / "Tallowmere.sqlite"); }

  // Starts a mail report and waits for its composer.
  std::shared_ptr<MFMailComposeViewController> composeReport(
      std::shared_ptr<corvina::LogEmailModel> details) {
    // Passing true picks the mail composer; the share tests pass false for the activity sheet. The
    // recorder's outcomes are read later through outcomes(), not returned here.
    manager.emailLogs(host, std::move(details), true, recorder());
    return waitForPresented<MFMailComposeViewController>();
  }

  // Where the mail path writes its archives: the logs as Logs.zip in documents, and each store as
  // its own path with .zip added. Tests check that these paths are gone once the report ends.
  std::vector<fs::path> archives() const {
    return {documents() / "Logs.zip", applicationSupport() / "Tallowmere.sqlite.zip"};
  }
};

// Sends through the composer and then parses the mail written to the outbox, so the test covers
// what a recipient would open and not only the composer's in-memory state.
TEST_F(ReportMailTest, ReportFromRealLogsAndStoreArrivesAsReadableMail) {
  const auto details = fullDetails();
  const auto composer = composeReport(details);
  ASSERT_TRUE(composer);

  EXPECT_EQ(composer->toRecipients(), *details->emailList);
  EXPECT_EQ(composer->subject(), *details->subject);
  EXPECT_FALSE(composer->isHTML());
  // The body is the report text for this model and device with the last flag false, which agrees
  // with isHTML being false.
  EXPECT_EQ(composer->messageBody(),
            corvina::diagnosticsReportText(*details, corvina::ReportDevice::current(), false));
  ASSERT_EQ(composer->attachments().size(), 2u);
  // While the composer is open, zipFileUrls lists the archives, and they must still exist before
  // sending because the attachments came from them.
  EXPECT_EQ(manager.zipFileUrls, archives());
  for (const fs::path& archive : archives()) EXPECT_TRUE(fs::exists(archive)) << archive;

  composer->send();
  ASSERT_TRUE(waitForOutcomes(1));
  const tests::ReportOutcome outcome = outcomes()[0];
  EXPECT_TRUE(outcome.sent);
  EXPECT_EQ(outcome.result, MFMailComposeResult::sent);
  EXPECT_TRUE(outcome.onMainThread);
  // By the time the completion has run, the composer is dismissed and both archives are deleted.
  EXPECT_EQ(host->presentedViewController(), nullptr);
  for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive)) << archive;

  const auto outbox = tests::filesIn(MFMailComposeViewController::outboxFolder());
  ASSERT_EQ(outbox.size(), 1u);
  const auto mail = tests::readMail(outbox[0]);
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->subject, *details->subject);
  EXPECT_EQ(mail->to, *details->emailList);
  // The body comes first, then the logs archive, then one archive per listed store.
  ASSERT_EQ(mail->parts.size(), 3u);
  EXPECT_EQ(mail->parts[0].mimeType, "text/plain");
  EXPECT_EQ(mail->parts[0].content, composer->messageBody());

  const tests::ReadPart& logs = mail->parts[1];
  // The logs attachment's name comes from the model, here giving Tallowmere+_Diagnostics.zip, and
  // not from Logs.zip on disk; with an empty model it is just _Diagnostics.zip.
  EXPECT_EQ(logs.fileName, "Tallowmere+_Diagnostics.zip");
  EXPECT_EQ(logs.mimeType, "application/json");
  // Entries keep a Logs/ folder prefix, and the error log must match the file on disk byte for
  // byte.
  const auto logEntries = tests::readZip(
      std::span(reinterpret_cast<const std::uint8_t*>(logs.content.data()), logs.content.size()));
  ASSERT_TRUE(logEntries);
  EXPECT_EQ(logEntries->at("Logs/ErrorLog_5-Mar-2024.txt"),
            tests::readFile(this->logs() / "ErrorLog_5-Mar-2024.txt"));
  EXPECT_EQ(logEntries->at("Logs/UserJourneyLog_5-Mar-2024.txt"),
            "2024-Mar-05 14:03:27 +0000\tE042\tAnn Smith\tOpened Settings Screen\n");

  const tests::ReadPart& store = mail->parts[2];
  // The store's attachment name drops the dot and adds .zip, so Tallowmere.sqlite travels as
  // Tallowmeresqlite.zip, while the entry inside keeps the file's own name.
  EXPECT_EQ(store.fileName, "Tallowmeresqlite.zip");
  EXPECT_EQ(store.mimeType, "application/json");
  const auto storeEntries = tests::readZip(
      std::span(reinterpret_cast<const std::uint8_t*>(store.content.data()), store.content.size()));
  ASSERT_TRUE(storeEntries);
  ASSERT_EQ(storeEntries->size(), 1u);
  // settingsRowsIn opens the archived copy as a database, so this shows the copy is a usable store
  // and not just some bytes.
  EXPECT_EQ(settingsRowsIn(storeEntries->at("Tallowmere.sqlite")), std::vector<std::string>{"7|1"});
}

// openLiveStore leaves the second row only in the -wal file. Reading both files before and after
// the report shows that the store is copied without checkpointing it or writing to it.
TEST_F(ReportMailTest, LiveStoreTravelsWithTheRowsStillInItsLogAndStaysUntouched) {
  const fs::path live = applicationSupport() / "Live.sqlite";
  const auto store = openLiveStore(live);
  const std::string mainBefore = tests::readFile(live);
  const std::string logBefore = tests::readFile(fs::path(live.native() + "-wal"));
  ASSERT_FALSE(logBefore.empty());

  auto details = std::make_shared<corvina::LogEmailModel>();
  details->sqlDbPaths = {live};
  const auto composer = composeReport(details);
  ASSERT_TRUE(composer);
  ASSERT_EQ(composer->attachments().size(), 2u);
  // Attachment 1 is the store archive; attachment 0 holds the logs, as the order test below shows.
  const auto& data = composer->attachments()[1].data;
  const auto entries = tests::readZip(std::span(data.data(), data.size()));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  // Both rows being present means the copy includes what was still only in the write-ahead log.
  EXPECT_EQ(settingsRowsIn(entries->at("Live.sqlite")), (std::vector<std::string>{"7|1", "8|0"}));

  EXPECT_EQ(tests::readFile(live), mainBefore);
  EXPECT_EQ(tests::readFile(fs::path(live.native() + "-wal")), logBefore);
  // Any temporary copy made to read the live store must be gone from tmp by the time the composer
  // shows.
  EXPECT_TRUE(tests::filesIn(platform::AppHome::shared().tmp()).empty());
  // Closes the composer; its cancelled outcome is not checked here.
  composer->cancel();
}

// Attachments are the logs, then each listed database in sqlDbPaths order, with names that drop
// the dot (Cache.sqlite gives Cachesqlite.zip); listing Cache first must put it first.
TEST_F(ReportMailTest, AttachmentsFollowTheDatabaseListInOrder) {
  makeDatabase(applicationSupport() / "Cache.sqlite");
  auto details = std::make_shared<corvina::LogEmailModel>();
  details->sqlDbPaths = {applicationSupport() / "Cache.sqlite",
                         applicationSupport() / "Tallowmere.sqlite"};

  const auto composer = composeReport(details);
  ASSERT_TRUE(composer);

  std::vector<std::string> names;
  for (const auto& attachment : composer->attachments()) {
    names.push_back(attachment.fileName);
    EXPECT_EQ(attachment.mimeType, "application/json");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"_Diagnostics.zip", "Cachesqlite.zip",
                                             "Tallowmeresqlite.zip"}));
  // A fresh model has no email list, and the composer simply gets no recipients instead of the
  // report failing.
  EXPECT_TRUE(composer->toRecipients().empty());
  composer->cancel();
}

TEST_F(ReportMailTest, EachButtonOfTheComposerGivesItsResult) {
  struct Case {
    const char* button;
    bool blockOutbox;
    bool sent;
    MFMailComposeResult result;
  };
  // The blocked-outbox case is last because it leaves the outbox as a plain file, which would make
  // any later send fail too. Save Draft counts as sent, with the saved result.
  const Case cases[] = {
      {"Cancel", false, false, MFMailComposeResult::cancelled},
      {"Save Draft", false, true, MFMailComposeResult::saved},
      {"Send", false, true, MFMailComposeResult::sent},
      {"Send", true, false, MFMailComposeResult::failed},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (c.blockOutbox) {
      fs::remove_all(MFMailComposeViewController::outboxFolder());
      // A regular file sitting where the outbox folder should be makes the composer's write fail,
      // so Send reports failed.
      std::ofstream(MFMailComposeViewController::outboxFolder()) << "not a folder";
    }
    const auto composer = composeReport(fullDetails());
    ASSERT_TRUE(composer) << c.button;
    ASSERT_EQ(uitest::topScreen(), composer) << c.button;

    ASSERT_TRUE(uitest::tap(uitest::findByText(c.button))) << c.button;

    // Outcomes accumulate across cases, so case i waits for i+1 outcomes and reads index i.
    ASSERT_TRUE(waitForOutcomes(i + 1)) << c.button;
    const tests::ReportOutcome outcome = outcomes()[i];
    EXPECT_EQ(outcome.sent, c.sent) << c.button;
    EXPECT_EQ(outcome.result, c.result) << c.button;
    EXPECT_TRUE(outcome.onMainThread) << c.button;
    for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive)) << c.button;
    // Moving the clock on by a second lets the dismissal finish before the test checks that the
    // host is on top again.
    uitest::advance(1);
    EXPECT_EQ(uitest::topScreen(), host) << c.button;
  }
}

// With canSendMail off in the defaults, emailLogs ends before any composer or archive is made. The
// leftover listed in zipFileUrls shows that an earlier report's archives are deleted even on this
// path.
TEST_F(ReportMailTest, NoMailAccountFailsAtOnceWithoutArchives) {
  const fs::path leftover = documents() / "old-report.zip";
  tests::writeFile(leftover, "archive of an earlier report");
  manager.zipFileUrls = {leftover};
  platform::UserDefaults::standard().setBool(
      std::string(MFMailComposeViewController::canSendMailKey), false);

  manager.emailLogs(host, fullDetails(), true, recorder());

  ASSERT_TRUE(waitForOutcomes(1));
  const tests::ReportOutcome outcome = outcomes()[0];
  EXPECT_FALSE(outcome.sent);
  EXPECT_EQ(outcome.result, MFMailComposeResult::failed);
  // This failure reaches the completion off the main thread, unlike the failures that happen once
  // a composer is involved.
  EXPECT_FALSE(outcome.onMainThread);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_FALSE(fs::exists(leftover));
  for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive));
}

// Covers two ways the zipping step fails: there is no logs folder, or a listed database does not
// exist.
TEST_F(ReportMailTest, ZippingFailureEndsTheReportOffTheMainQueue) {
  struct Case {
    const char* name;
    bool removeLogs;
    bool listMissingDatabase;
  };
  const Case cases[] = {{"no logs folder yet", true, false},
                        {"database file missing", false, true}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    if (c.removeLogs) fs::remove_all(logs());
    auto details = fullDetails();
    if (c.listMissingDatabase) details->sqlDbPaths.push_back(applicationSupport() / "Gone.sqlite");

    manager.emailLogs(host, details, true, recorder());

    ASSERT_TRUE(waitForOutcomes(i + 1)) << c.name;
    EXPECT_FALSE(outcomes()[i].sent) << c.name;
    EXPECT_EQ(outcomes()[i].result, MFMailComposeResult::failed) << c.name;
    EXPECT_FALSE(outcomes()[i].onMainThread) << c.name;
    EXPECT_EQ(host->presentedViewController(), nullptr) << c.name;
    // An archive made before the failure goes with the report.
    for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive)) << c.name;
    // Puts an error log back after the logs folder was removed, so the next case's logs zip has
    // something to archive and only that case's own fault makes it fail.
    tests::writeFile(logs() / "ErrorLog_5-Mar-2024.txt", "{}");
  }
}

// Covers three presenters the composer cannot be shown on; each one ends the report as failed on
// the main thread, with its archives removed.
TEST_F(ReportMailTest, ComposerThatCantBeShownEndsTheReport) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<platform::ui::UIViewController>()> presenter;
  };
  const Case cases[] = {
      {"presenter already shows a screen",
       [this] {
         // Draining lets the first presentation finish, so the host is already presenting
         // something when emailLogs tries to show the composer.
         host->present(std::make_shared<platform::ui::UIViewController>(), false);
         uitest::drain();
         return host;
       }},
      {"presenter not in a window",
       [] { return std::make_shared<platform::ui::UIViewController>(); }},
      {"no presenter", [] { return nullptr; }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    manager.emailLogs(c.presenter(), fullDetails(), true, recorder());

    ASSERT_TRUE(waitForOutcomes(i + 1)) << c.name;
    EXPECT_FALSE(outcomes()[i].sent) << c.name;
    EXPECT_EQ(outcomes()[i].result, MFMailComposeResult::failed) << c.name;
    EXPECT_TRUE(outcomes()[i].onMainThread) << c.name;
    for (const fs::path& archive : archives()) EXPECT_FALSE(fs::exists(archive)) << c.name;
  }
}

}  // namespace
