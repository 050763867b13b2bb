/*
 * Prepares the shared log manager, the configuration and a host screen for the report tests,
 * records how each report finishes, and builds the databases and email details those tests hand
 * over. The shared manager fields are cleared on construction and again on destruction, so no test
 * sees another's callback or details. Report work ends on a background queue, so outcomes are
 * guarded by a mutex. Tests wait for them by pumping the main queue and the UI clock together.
 */
#include "tests/corvina/ReportFixture.h"

#include <sqlite3.h>

#include <chrono>

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/AppHome.h"

namespace tests {

ReportFixture::ReportFixture() {
  platform::ui::DeviceProfile::setCurrent(iPhone13Profile());
  showHost();
  corvina::CorvinaConfiguration::sharedInstance().productName.reset();
  manager.zipFileUrls.clear();
  manager.emailDetails.reset();
  manager.finishedCallBack = nullptr;
  // One error and one user event are logged so the logs the report gathers have content.
  manager.logErrorDiagnosis("HomeViewController", "Request failed", "120", "viewDidLoad()");
  manager.logUserEvent("Opened_Settings_Screen", "E042", "Ann Smith");
}

ReportFixture::~ReportFixture() {
  corvina::CorvinaConfiguration::sharedInstance().productName.reset();
  manager.zipFileUrls.clear();
  manager.emailDetails.reset();
  manager.finishedCallBack = nullptr;
}

void ReportFixture::showHost() {
  host = std::make_shared<platform::ui::UIViewController>();
  window = platform::ui::testing::showInWindow(host);
}

corvina::CorvinaLogManager::FinishedCallBack ReportFixture::recorder() {
  // May run off the main thread; each outcome also records whether it ran on it, for tests to
  // check.
  return [this](bool sent, platform::mail::MFMailComposeResult result) {
    std::lock_guard lock(mutex_);
    outcomes_.push_back({sent, result, platform::dispatch::isMainThread()});
  };
}

std::vector<ReportOutcome> ReportFixture::outcomes() const {
  // A copy is returned, so callers read it without holding the lock.
  std::lock_guard lock(mutex_);
  return outcomes_;
}

bool ReportFixture::pumpUntil(const std::function<bool()>& predicate) {
  // Work from the report's background queue arrives in real time; screens come and go on the
  // main queue's clock.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Each pass runs the main queue for up to 10 ms, then moves the UI clock 0.1 s so timed screen
  // work advances. The 10 s limit is measured on the wall clock, like the background work.
  while (!platform::dispatch::mainQueue().runUntil(predicate, std::chrono::milliseconds(10))) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    platform::ui::testing::advance(0.1);
  }
  return true;
}

bool ReportFixture::waitForOutcomes(std::size_t count) {
  return pumpUntil([this, count] { return outcomes().size() >= count; });
}

void ReportFixture::makeDatabase(const std::filesystem::path& path) {
  // The parent directory is created first, since sqlite3_open does not create directories.
  std::filesystem::create_directories(path.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE App_Settings (userId INTEGER, isOffline INTEGER);"
                         "INSERT INTO App_Settings VALUES (7, 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

std::unique_ptr<LiveWalStore> ReportFixture::openLiveStore(const std::filesystem::path& path) {
  // Same table as makeDatabase with a second row (8, 0); the caller owns the store.
  auto store = std::make_unique<LiveWalStore>(path);
  store->run(
      "CREATE TABLE App_Settings (userId INTEGER, isOffline INTEGER);"
      "INSERT INTO App_Settings VALUES (7, 1);"
      "INSERT INTO App_Settings VALUES (8, 0);");
  return store;
}

std::vector<std::string> ReportFixture::settingsRowsIn(const std::string& databaseBytes) const {
  // The bytes are written to copy.sqlite under the app home root and queried ordered by userId, so
  // rows always compare in the same order.
  return queryRows(databaseBytes, platform::AppHome::shared().root() / "copy.sqlite",
                   "SELECT userId, isOffline FROM App_Settings ORDER BY userId");
}

std::filesystem::path ReportFixture::applicationSupport() const {
  return platform::AppHome::shared().applicationSupport();
}

std::shared_ptr<corvina::LogEmailModel> ReportFixture::fullDetails() const {
  // Every field is filled, with two recipients and one database path under application support.
  auto details = std::make_shared<corvina::LogEmailModel>();
  details->buildNumber = "311";
  details->versionNumber = "3.2";
  details->userId = "42";
  details->userName = "Ann Smith";
  details->company = "ACME Rentals";
  details->serviceCenter = "North Yard";
  details->serviceUrl = "https://erp.example/api/";
  details->emailList = std::vector<std::string>{"support@tallowmere.example", "smtp@acme.example"};
  details->subject = "ACME - Tallowmere+ iOS Diagnostics Report - 05 Mar 2024";
  details->appName = "Tallowmere+";
  details->sqlDbPaths = {applicationSupport() / "Tallowmere.sqlite"};
  return details;
}

}  // namespace tests
