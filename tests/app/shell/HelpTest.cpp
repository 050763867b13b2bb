/*
 * Drives home's help screen through its controllers and the UI test helpers to check which rows
 * each set of granted activities shows and what picking a row does. Each test adds role or
 * configuration rows to the store after the fixture has shown home. It then opens help from the
 * side menu or by pushing a fresh instance, and settles after each step so transitions and queued
 * work finish before the assertions. Later tests follow rows into the speed test, the mail
 * composer, the permission prompt and the offline sync screen, and one reads a report copy of the
 * store through SQLite.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Role_Authorization.h"
#include "app/settings/HelpViewController.h"
#include "app/settings/HelpViewInteractor.h"
#include "app/settings/SyncOfflineDataViewController.h"
#include "app/shell/ContainerDiagnostics.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/MenuViewController.h"
#include "app/shell/ReportStoreCopies.h"
#include "app/ui/ListCells.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/foundation/AppHome.h"
#include "platform/mail/MFMailComposeViewController.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
namespace notifications = platform::notifications;
using platform::mail::MFMailComposeViewController;
using tallowmere::HelpViewController;

class HelpTest : public tests::HomeTest {
 protected:
  HelpTest() { showHome(); }

  // The side menu's help icon.
  std::shared_ptr<HelpViewController> openFromMenu() {
    container()->toggleMenu();
    settle();
    container()->menuController->helpAction();
    settle();
    return std::dynamic_pointer_cast<HelpViewController>(top());
  }
  // Reads section 0 only. A cell that is not a HelpItemCell, or has no title label, reads as "?",
  // and a label without text reads as an empty string, so a wrong cell shows up in the compared
  // vector.
  static std::vector<std::string> rowTitles(const HelpViewController& help) {
    std::vector<std::string> titles;
    const int rows = help.tableView->numberOfRows(0);
    for (int row = 0; row < rows; ++row) {
      auto cell = std::dynamic_pointer_cast<tallowmere::HelpItemCell>(
          help.tableView->cellForRow(ui::IndexPath{0, row}));
      titles.push_back(cell && cell->titleLbl ? cell->titleLbl->text().value_or("") : "?");
    }
    return titles;
  }
  // Calls the screen's output as a tap would, then settles so any screen it pushes is on top
  // before the caller checks.
  void pick(const HelpViewController& help, int row) {
    help.output->didSelectRowAt(*help.tableView, ui::IndexPath{0, row});
    settle();
  }
};

// The titles keep one fixed order whatever order the codes are granted in, and TestNetworkSpeed
// also brings the "Network Speed Gauge" row.
TEST_F(HelpTest, TheRowsFollowTheRoleInTheirOrder) {
  struct Case {
    std::vector<std::string> granted;
    std::vector<std::string> titles;
  } cases[] = {
      {{}, {}},
      {{"TestPushNotification"}, {"Test Push Notification"}},
      {{"TestPushNotification", "TestNetworkSpeed"},
       {"Test Network Speed", "Test Push Notification", "Network Speed Gauge"}},
      {{"TestNetworkSpeed", "CollectDiagnosis", "TestPushNotification"},
       {"Collect Diagnosis", "Test Network Speed", "Test Push Notification",
        "Network Speed Gauge"}},
  };
  // Clearing the configuration and every role row first leaves each case with only its own grants.
  for (const auto& c : cases) {
    storeConfiguration({});
    tallowmere::Role_Authorization::deleteAll(
        *tallowmere::CoreDataManager::shared().persistentContainer().viewContext());
    // Splits the code before each capital except the first: "TestPushNotification" gains spaces
    // before "P" and "N", giving "Test Push Notification".
    for (const auto& code : c.granted) {
      std::string words;
      for (char letter : code) {
        if (std::isupper(static_cast<unsigned char>(letter)) && !words.empty()) words += ' ';
        words += letter;
      }
      grantActivity(code, words);
    }
    // A fresh instance for each case builds its rows from that case's grants; the streamed grant
    // count names a failing case.
    auto help = std::dynamic_pointer_cast<HelpViewController>(HelpViewController::instantiate());
    ASSERT_TRUE(help);
    navigation()->pushViewController(help, false);
    settle();
    EXPECT_EQ(rowTitles(*help), c.titles) << c.granted.size();
    navigation()->popViewController(false);
    settle();
  }
}

TEST_F(HelpTest, WithNobodySignedInTheReportAndTheSpeedTest) {
  manager.clearUserSession();
  auto help = std::dynamic_pointer_cast<HelpViewController>(HelpViewController::instantiate());
  ASSERT_TRUE(help);
  navigation()->pushViewController(help, false);
  settle();
  EXPECT_EQ(rowTitles(*help),
            (std::vector<std::string>{"Send Diagnosis Report", "Test Network Speed"}));
}

// The two grants give Collect Diagnosis, Test Network Speed and the gauge, so row 1 is the speed
// test. Picking it pushes the speed test, sets isBackRequired and makes help the user log delegate
// before the report is followed.
TEST_F(HelpTest, TheMenuIconOpensHelpWhoseSpeedTestReportsBackToIt) {
  grantActivity("CollectDiagnosis", "collect diagnosis");
  grantActivity("TestNetworkSpeed", "test network speed");
  auto help = openFromMenu();
  ASSERT_TRUE(help);
  EXPECT_EQ(tests::journeyTexts().back(), "Help");
  pick(*help, 1);
  auto speedTest = std::dynamic_pointer_cast<corvina::NetworkSpeedViewController>(top());
  ASSERT_TRUE(speedTest);
  EXPECT_TRUE(help->isBackRequired);
  EXPECT_EQ(corvina::CorvinaManager::sharedInstance().userLogDelegate(), help);

  // The run ends (its server port is closed) and the results offer the report.
  ASSERT_TRUE(waitFor([&] { return !speedTest->viewSpeedTest->isHidden(); }));
  ASSERT_TRUE(uitest::tap(speedTest->buttonSendReport));
  ASSERT_TRUE(waitFor([] {
    return std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()) != nullptr;
  }));
  ASSERT_TRUE(uitest::tap(uitest::findByText("Send")));
  ASSERT_TRUE(waitFor(
      [] { return !std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()); }));
  settle();
  // Once the mail closes, the speed test is gone and help is on top again. It shows the success
  // alert, its text is the latest journey line, and a SendReportClick event has been logged.
  EXPECT_EQ(top(), help) << "the speed test went when the mail closed";
  EXPECT_TRUE(uitest::findByText("Diagnostics sent successfully"));
  EXPECT_EQ(tests::journeyTexts().back(), "Diagnostics sent successfully");
  const auto events = eventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "SendReportClick"), events.end());
}

// Row 0 is the speed test here. When the app goes offline after help opens, picking it keeps help
// on top and writes no journey line, though isBackRequired is still set.
TEST_F(HelpTest, OfflineTheSpeedTestRowDoesNothingVisible) {
  grantActivity("TestNetworkSpeed", "test network speed");
  auto help = openFromMenu();
  ASSERT_TRUE(help);
  setOffline(true);
  const auto journeys = tests::journeyTexts().size();
  pick(*help, 0);
  EXPECT_EQ(top(), help);
  EXPECT_TRUE(help->isBackRequired);
  EXPECT_EQ(tests::journeyTexts().size(), journeys);
}

// Row 0 is the notification row. Only the denied status brings the "Permission Alert", which is
// cancelled so the next case starts without it; every pick writes the selected journey line.
TEST_F(HelpTest, TheNotificationRowAsksOnlyWithoutPermission) {
  grantActivity("TestPushNotification", "test push notification");
  auto help = openFromMenu();
  ASSERT_TRUE(help);
  auto& center = notifications::UserNotificationCenter::current();
  struct Case {
    notifications::AuthorizationStatus status;
    bool allow;
    bool alert;
  } cases[] = {
      {notifications::AuthorizationStatus::authorized, true, false},
      {notifications::AuthorizationStatus::notDetermined, true, false},
      {notifications::AuthorizationStatus::denied, false, true},
  };
  for (const auto& c : cases) {
    center.setAuthorizationStatus(c.status);
    center.setAnswerToRequest(c.allow);
    pick(*help, 0);
    // The settings, then the request, each answer on the centre's queue.
    for (int hop = 0; hop < 2; ++hop) {
      // Each hop waits for the centre's completions and then settles, so what the first hop posts
      // to the main queue can start the second.
      center.waitForCompletionsForTesting();
      settle();
    }
    EXPECT_EQ(tests::journeyTexts().back(), "Test Push Notification Selected");
    EXPECT_EQ(uitest::findByText("Permission Alert") != nullptr, c.alert)
        << static_cast<int>(c.status);
    if (c.alert) {
      EXPECT_TRUE(uitest::tapAlertAction("Cancel"));
      settle();
    }
  }
}

// The report copy must keep keys named for secrets, passwords and tokens but with empty values,
// and must keep the URL value. The live store must keep every value, and a sent report must leave
// no .sqlite file under tmp once its mail closes.
TEST_F(HelpTest, TheReportCarriesStoreCopiesWithoutSecrets) {
  storeConfiguration({{"QuillmoorClientSecretKey", "secret-7", ""},
                      {"SMTPPassword", "hunter2", ""},
                      {"ApiToken", "tok-9", ""},
                      {"VarnholtAPI", "https://api.example.test/", ""}});
  const auto folder = *manager.applicationSupportDirectory();
  const auto stores = tallowmere::storeFiles(folder);
  ASSERT_FALSE(stores.empty());
  // Copies go to their own folder, which is removed before the report is sent so the final scan
  // counts only what the report leaves.
  const auto copiesFolder = platform::AppHome::shared().tmp() / "report-test";
  const auto copies = tallowmere::reportStoreCopies(stores, copiesFolder);
  ASSERT_EQ(copies.size(), stores.size());

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copies.front().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::map<std::string, std::string> values;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, R"(SELECT "key", "value" FROM "App_Configuration")", -1, &statement,
                     nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // A NULL column is read as an empty string; rows are keyed by their key, so a repeated key
    // keeps the last value read.
    const auto text = [&](int column) {
      const auto* bytes = sqlite3_column_text(statement, column);
      return bytes ? std::string(reinterpret_cast<const char*>(bytes)) : std::string();
    };
    values[text(0)] = text(1);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_EQ(values,
            (std::map<std::string, std::string>{{"ApiToken", ""},
                                                {"QuillmoorClientSecretKey", ""},
                                                {"SMTPPassword", ""},
                                                {"VarnholtAPI", "https://api.example.test/"}}));
  // The live store keeps its values.
  std::map<std::string, std::string> live;
  for (const auto& row : tallowmere::App_Configuration::fetchList(
           *tallowmere::CoreDataManager::shared().persistentContainer().viewContext())) {
    live[row.key().value_or("")] = row.value().value_or("");
  }
  EXPECT_EQ(live.at("QuillmoorClientSecretKey"), "secret-7");
  EXPECT_EQ(live.at("SMTPPassword"), "hunter2");
  fs::remove_all(copiesFolder);

  // A report leaves no copy behind once its mail has closed.
  container()->sendDiagnosticsEmail();
  ASSERT_TRUE(waitFor([] {
    return std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()) != nullptr;
  }));
  ASSERT_TRUE(uitest::tap(uitest::findByText("Send")));
  ASSERT_TRUE(waitFor(
      [] { return !std::dynamic_pointer_cast<MFMailComposeViewController>(uitest::topScreen()); }));
  settle();
  std::size_t left = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform::AppHome::shared().tmp())) {
    if (entry.path().extension() == ".sqlite") ++left;
  }
  EXPECT_EQ(left, 0u);
}

// With pending offline work, choosing the menu item typed "3" pushes the sync screen; without it
// the dashboard stays on top. Either way the top screen holds a QuillmoorNavigationController
// among its children.
TEST_F(HelpTest, OfflineSyncWithPendingWorkStandsOnTheSyncOfflineScreen) {
  storeConfiguration({{"QuillmoorClientId", "client-7", ""},
                      {"QuillmoorClientSecretKey", "secret-7", ""},
                      {"QuillmoorBaseUrl", "https://forms.example.test/", ""},
                      {"QuillmoorTenantCode", "T01", ""}});
  auto& forms = platform::forms::FormManager::sharedInstance();
  for (const bool pending : {false, true}) {
    SCOPED_TRACE(pending);
    container()->show(tallowmere::DashboardViewController::instantiate());
    settle();
    forms.clearPendingOfflineWork();
    if (pending) forms.queueOfflineWork("inspection of N10001");
    tallowmere::MenuItem item;
    item.type = "3";
    container()->setExpanded(false);
    container()->didSelectMenuItem(item);
    settle();
    settle();
    EXPECT_EQ(stackClasses().back(), pending ? "Tallowmere.SyncOfflineDataViewController"
                                             : "Tallowmere.DashboardViewController");
    const auto children = top()->children();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const auto& child) {
      return std::dynamic_pointer_cast<platform::forms::QuillmoorNavigationController>(child) !=
             nullptr;
    })) << "the forms engine opens inside the screen on top";
  }
  // The loop ends on the pending case, so the sync screen is on top here.
  auto sync = std::dynamic_pointer_cast<tallowmere::SyncOfflineDataViewController>(top());
  ASSERT_TRUE(sync);
  EXPECT_TRUE(uitest::findByText("Sync Offline Data"));
  settle();
  const auto journeys = tests::journeyTexts().size();
  // Going back leaves only the dashboard and writes exactly one journey line.
  sync->goBack();
  settle();
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
  // Only home's own line as it shows again; leaving writes nothing.
  EXPECT_EQ(tests::journeyTexts().size(), journeys + 1);
  EXPECT_EQ(tests::journeyTexts().back(), "Home");
}

}  // namespace
