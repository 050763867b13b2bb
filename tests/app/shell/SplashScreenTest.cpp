/*
 * Tests the splash screen's start-up work and its version check. Some tests load a splash directly
 * and check right away that stored and app-wide service settings are reconciled, that a migration
 * row records the version, build, URL and tenant, and that sync dates are reset only when the
 * version or build differs. Other tests show the splash in a window, queue answers on the demo
 * server, and pump the main queue until sign-in, home or a failure or mismatch pop-up appears.
 * Table-driven tests reuse one fixture, so each case first resets what it reads.
 */
#include <gmock/gmock.h>

#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/model/Migration_Utility.h"
#include "app/settings/SettingsViewController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/ui/AppUpdateView.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SubmitFailureView.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "tests/app/shell/ShellFixture.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::SplashScreenViewController;
using ::testing::Contains;
using ::testing::Not;

// These are read once and used as the expected values; appending "0" to kBuild gives a build that
// differs from the app's.
const std::string kVersion = SplashScreenViewController::appVersion();
const std::string kBuild = SplashScreenViewController::appBuild();

platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// Tests call this for its side effects, and their checks follow immediately after loading.
std::shared_ptr<SplashScreenViewController> loadedSplash() {
  auto splash = std::dynamic_pointer_cast<SplashScreenViewController>(
      SplashScreenViewController::instantiate());
  splash->loadViewIfNeeded();
  return splash;
}

// The answer holds one version entry; only versionId and isActive vary. buildNo "42" reappears in
// the update log line that AFinishedUpdateIsTracedOnce looks for.
std::string versionsAnswer(const std::string& versionId, bool isActive) {
  return nlohmann::json{{"appVersions",
                         {{{"appVersionId", 7},
                           {"appPlatform", "TallowmereiOS"},
                           {"versionId", versionId},
                           {"buildNo", "42"},
                           {"isActive", isActive}}}},
                        {"totalCount", 1}}
      .dump();
}

template <class Popup>
std::shared_ptr<Popup> shownPopup(std::string_view className) {
  const auto found = uitest::findAllByClass(className);
  // Only the first view of that class is used; the result is null when none is shown or when the
  // cast fails.
  return found.empty() ? nullptr : std::dynamic_pointer_cast<Popup>(found.front());
}

std::shared_ptr<tallowmere::SubmitFailureView> failurePopup() {
  return shownPopup<tallowmere::SubmitFailureView>("SubmitFailureView");
}

std::string textOf(const std::shared_ptr<ui::UIView>& view) {
  // A null view and a view with no displayed text both give the empty string, so comparisons
  // against a title simply fail.
  return view ? view->displayedText().value_or("") : "";
}

// The version-mismatch pop-up (the sign-in screen may show its own app-update pop-up).
std::shared_ptr<tallowmere::AppUpdateView> mismatchPopup() {
  for (const auto& view : uitest::findAllByClass("AppUpdateView")) {
    auto popup = std::dynamic_pointer_cast<tallowmere::AppUpdateView>(view);
    // An AppUpdateView counts only if its title reads "Version Mismatch"; other AppUpdateViews are
    // skipped.
    if (popup && textOf(popup->labelConfirmationTitle.get()) == "Version Mismatch") return popup;
  }
  return nullptr;
}

// What a signed-in user has set up, as stored.
std::vector<std::string> sessionSettings(const platform::UserDefaults& defaults) {
  std::vector<std::string> values{std::to_string(defaults.integer("UserId"))};
  for (const char* key :
       {"UserName", "DefaultCompany", "DefaultServiceCenter", "ServiceUrl", "TenantCode"}) {
    // A missing key becomes "(none)", so a removed setting compares differently from an empty one.
    values.push_back(defaults.string(key).value_or("(none)"));
  }
  return values;
}

using SplashSettingsTest = ShellTest;

TEST_F(SplashSettingsTest, StoredAndAppWideValuesAreReconciled) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::string appWide;
    std::string expectedAppWide;
    std::string expectedStored;
  };
  // For example, stored "A" with app-wide "B" leaves the app-wide value at "B" and the stored
  // value at "A"; only an empty app-wide value is filled from storage.
  const Case cases[] = {
      {"a stored value fills an empty app-wide one", "A", "", "A", "A"},
      {"an app-wide value wins and the stored one stays", "A", "B", "B", "A"},
      {"nothing stored takes the app-wide value", std::nullopt, "B", "B", "B"},
      {"an empty stored value counts as none", "", "B", "B", "B"},
      {"nothing anywhere stores the empty text", std::nullopt, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both keys get the same stored value and both app-wide values the same text, so one table
    // covers ServiceUrl and TenantCode.
    for (const char* key : {"ServiceUrl", "TenantCode"}) {
      if (c.stored) {
        defaults.setString(key, *c.stored);
      } else {
        defaults.remove(key);
      }
    }
    tallowmere::setServiceUrl(c.appWide);
    tallowmere::setTenantCode(c.appWide);

    // The splash is not kept; reconciliation has already happened once loading returns.
    loadedSplash();

    EXPECT_EQ(tallowmere::serviceUrl(), c.expectedAppWide);
    EXPECT_EQ(tallowmere::tenantCode(), c.expectedAppWide);
    EXPECT_EQ(defaults.string("ServiceUrl"), c.expectedStored);
    EXPECT_EQ(defaults.string("TenantCode"), c.expectedStored);
  }
}

TEST_F(SplashSettingsTest, FirstRunRecordsTheInstallAndLeavesTheSyncDates) {
  struct Case {
    const char* name;
    bool hasTexts;
    const char* isAppUpdated;
  };
  // Existing localized texts make isAppUpdated "true" even though there is no migration row; with
  // no texts it stays "false".
  for (const auto& c : {Case{"no localized texts", false, "false"},
                        Case{"localized texts from an earlier run", true, "true"}}) {
    SCOPED_TRACE(c.name);
    // The store is emptied between cases; defaults are not cleared, but every key the case checks
    // is overwritten below it.
    tallowmere::CoreDataManager::shared().deleteRecords();
    if (c.hasTexts) {
      tallowmere::LocalizationDetails::LocalizationInfo text;
      text.resourceKey = "OK";
      text.resourceValue = "Ok";
      tallowmere::Localization_Data::add(text, mainContext());
    }
    defaults.setString("ServiceUrl", "https://erp.example.test/api/");
    defaults.setString("TenantCode", "T9");
    // A sync date is set so the test can show that a first run leaves it untouched.
    defaults.setString("LastConfigSyncDate", "2024-02-03T04:05:06");

    loadedSplash();

    const auto rows = tallowmere::Migration_Utility::fetchList(mainContext());
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows.front();
    EXPECT_EQ(row.appVersion(), kVersion);
    EXPECT_EQ(row.buildVersion(), kBuild);
    EXPECT_EQ(row.isNewInstall(), "true");
    EXPECT_EQ(row.isAppUpdated(), c.isAppUpdated);
    EXPECT_EQ(row.isBaseUrlUpdated(), "false");
    EXPECT_EQ(row.baseUrl(), "https://erp.example.test/api/");
    EXPECT_EQ(row.tenantCode(), "T9");
    EXPECT_EQ(row.isTenantCodeUpdated(), "false");
    EXPECT_EQ(defaults.string("LastConfigSyncDate"), "2024-02-03T04:05:06");
    EXPECT_FALSE(defaults.contains("oldServiceUrl"));
    EXPECT_FALSE(manager.isAppAutoUpdated);
  }
}

TEST_F(SplashSettingsTest, AnotherVersionOrBuildResetsTheSyncDates) {
  struct Case {
    const char* name;
    std::string version;
    std::string build;
    bool updated;
  };
  const Case cases[] = {
      {"same version and build", kVersion, kBuild, false},
      {"same version, new build", kVersion, kBuild + "0", true},
      {"another version", "0.0.1", kBuild, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tallowmere::CoreDataManager::shared().deleteRecords();
    // Seeds a row from an earlier run with the case's version and build, so the splash compares
    // the app's values against it.
    tallowmere::Migration_Utility::add(
        {c.version, c.build, "true", "false", "false", "https://old.example.test/", "T1", "false"},
        mainContext());
    // oldServiceUrl is removed first, so its presence afterwards shows that an update copied
    // ServiceUrl into it.
    defaults.remove("oldServiceUrl");
    defaults.setString("ServiceUrl", "https://erp.example.test/api/");
    defaults.setString("LastConfigSyncDate", "2024-02-03T04:05:06");
    defaults.setString("LastRoleSyncDate", "2024-02-03T04:05:06");
    defaults.setString("LocalizationSyncDate", "2024-02-03T04:05:06");

    loadedSplash();

    const auto rows = tallowmere::Migration_Utility::fetchList(mainContext());
    ASSERT_EQ(rows.size(), 1u);
    // In every case one row remains, and it now carries the running app's version and build.
    EXPECT_EQ(rows.front().appVersion(), kVersion);
    EXPECT_EQ(rows.front().buildVersion(), kBuild);
    EXPECT_EQ(manager.isAppAutoUpdated, c.updated);
    if (c.updated) {
      EXPECT_EQ(rows.front().isNewInstall(), "false");
      EXPECT_EQ(defaults.string("oldServiceUrl"), "https://erp.example.test/api/");
      // An update resets the config and role dates to the minimum timestamp and empties the
      // localization date, which forces every sync to run again.
      EXPECT_EQ(defaults.string("LastConfigSyncDate"), "0001-01-01T00:00:00");
      EXPECT_EQ(defaults.string("LastRoleSyncDate"), "0001-01-01T00:00:00");
      EXPECT_EQ(defaults.string("LocalizationSyncDate"), "");
    } else {
      EXPECT_EQ(rows.front().isNewInstall(), "true");
      EXPECT_FALSE(defaults.contains("oldServiceUrl"));
      EXPECT_EQ(defaults.string("LastConfigSyncDate"), "2024-02-03T04:05:06");
    }
  }
}

using VersionCheckTest = ShellTest;

TEST_F(VersionCheckTest, TheCheckAsksWithoutTokenForTheTenantsActiveVersions) {
  configureService();
  // A token is stored so the test shows that the check leaves it out even when one is available.
  defaults.setString("appJwtToken", "unused");
  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));

  const auto sent = demo.server().requestsTo("AppConfig/GetAppVersions");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json, (nlohmann::json{{"IsActive", "true"},
                                          {"AppPlatform", "TallowmereiOS"},
                                          {"TenantCode", DemoDevServer::tenantCode()}}));
  EXPECT_FALSE(sent[0].header("Authorization"));
}

TEST_F(VersionCheckTest, TheAnswerDecidesBetweenGoingOnAndThePopups) {
  enum class Outcome { signIn, incorrectSetup, mismatch, unreachable };
  struct Case {
    const char* name;
    bool configured;
    bool isOnline;
    int status;
    std::string body;
    Outcome outcome;
    std::optional<std::string> journey;
  };
  // A status of 0 means no answer is queued; only the offline cases use it, since their request
  // never reaches the server.
  const Case cases[] = {
      {"the app's version", true, true, 200, versionsAnswer(kVersion, true), Outcome::signIn, {}},
      {"created", true, true, 201, versionsAnswer(kVersion, true), Outcome::signIn, {}},
      {"another version", true, true, 200, versionsAnswer("2.0", true), Outcome::mismatch, {}},
      {"inactive version", true, true, 200, versionsAnswer(kVersion, false),
       Outcome::incorrectSetup, "App version check: Version is not active."},
      {"no version",
       true,
       true,
       200,
       R"({"appVersions": [], "totalCount": 0})",
       Outcome::incorrectSetup,
       {}},
      {"not an object", true, true, 200, "[1, 2]", Outcome::incorrectSetup,
       "App version check: Dictionary object not created."},
      {"not found", true, true, 404, R"({"error": "No such path"})", Outcome::incorrectSetup, {}},
      {"refused", true, true, 400, R"({"ErrorDescription": "No"})", Outcome::incorrectSetup, {}},
      {"server down", true, true, 503, "Down", Outcome::unreachable,
       "App version check: Invalid status: 503"},
      {"server down with a JSON body", true, true, 503, R"({"ErrorDescription": "down"})",
       Outcome::unreachable, "App version check: Invalid status: 503"},
      {"server failure", true, true, 500, R"({"ErrorDescription": "oops"})", Outcome::unreachable,
       {}},
      {"offline once set up", true, false, 0, "", Outcome::unreachable,
       "App version check: Invalid status: 503"},
      {"offline, never set up", false, false, 0, "", Outcome::signIn, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settleRequestThreads();  // what the previous case started ends first
    // The flag is cleared so that a pop-up from the previous case does not cause this case's
    // pop-up to be dropped, as happens while a pop-up is up.
    manager.customPopupDisplayed = false;
    defaults.remove("ServiceUrl");
    defaults.remove("TenantCode");
    tallowmere::setServiceUrl("");
    tallowmere::setTenantCode("");
    if (c.configured) configureService();
    setOnline(c.isOnline);
    if (c.status != 0) demo.server().enqueueAnswer("AppConfig/GetAppVersions", {c.status, c.body});
    // The journey's length is recorded so that only lines written during this case are compared
    // below.
    const auto journeyBefore = journeyTexts().size();

    showSplash();
    // Waits for whichever end comes first, then drains so that work queued behind it finishes
    // before the checks.
    ASSERT_TRUE(waitFor([&] { return showsSignIn() || failurePopup() || mismatchPopup(); }));
    uitest::drain();

    // Each of the four checks below holds for exactly one outcome, so every other end state must
    // be absent.
    EXPECT_EQ(showsSignIn(), c.outcome == Outcome::signIn);
    const auto failure = failurePopup();
    EXPECT_EQ(failure && textOf(failure->labelSubmitTitle.get()) == "Incorrect Setup",
              c.outcome == Outcome::incorrectSetup);
    EXPECT_EQ(failure && textOf(failure->labelSubmitTitle.get()) == "Service Unreachable",
              c.outcome == Outcome::unreachable);
    EXPECT_EQ(mismatchPopup() != nullptr, c.outcome == Outcome::mismatch);
    EXPECT_FALSE(manager.serviceDownMessageDisplayed) << "the splash alone tells an outage";
    const auto journey = journeyTexts();
    const std::vector<std::string> written(journey.begin() + journeyBefore, journey.end());
    for (const char* check : {"App version check: Version is not active.",
                              "App version check: Dictionary object not created.",
                              "App version check: Invalid status: 503"}) {
      // c.journey is compared with each check line: an empty optional matches none of them, so
      // such a case must write none of the three lines.
      EXPECT_EQ(std::find(written.begin(), written.end(), check) != written.end(),
                c.journey == check)
          << check;
    }
  }
}

TEST_F(VersionCheckTest, MismatchNamesBothVersionsAndLeadsToTheSettings) {
  configureService();
  demo.server().enqueueAnswer("AppConfig/GetAppVersions", {200, versionsAnswer("2.0", true)});
  const auto navigation = showSplash();
  ASSERT_TRUE(waitFor([] { return mismatchPopup() != nullptr; }));
  // Moves the virtual clock on by one step before the pop-up's texts and constraint are read.
  uitest::advance(1);

  const auto popup = mismatchPopup();
  EXPECT_EQ(textOf(popup->labelConfirmationTitle.get()), "Version Mismatch");
  EXPECT_EQ(textOf(popup->labelConfirmationMessage.get()),
            "The mobile application version " + kVersion +
                " does not appear to be compatible with the backend services 2.0. Please contact "
                "your administrator for further assistance.");
  EXPECT_EQ(textOf(popup->buttonYes.get()), "Reset Service URL");
  // A width constant of 0 collapses the No button.
  EXPECT_EQ(popup->noButtonWidthLayoutConstraint.get()->constant(), 0) << "one button only";
  EXPECT_THAT(eventNames(), Contains("VersionMismatchPopupView"));
  EXPECT_THAT(journeyTexts(), Contains("VersionMismatchPopup"));

  ASSERT_TRUE(uitest::tap(popup->buttonYes.get()));
  uitest::drain();
  EXPECT_FALSE(mismatchPopup()) << "Yes takes the pop-up away";
  const auto settings = std::dynamic_pointer_cast<tallowmere::SettingsViewController>(
      navigation->topViewController());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->isTroubleSigningIn);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(VersionCheckTest, IncorrectSetupOffersOnlyTheSettingsAndAsksAgainOnReturn) {
  configureService();
  demo.server().enqueueAnswer("AppConfig/GetAppVersions", {404, R"({"error": "x"})"});
  const auto navigation = showSplash();
  ASSERT_TRUE(waitFor([] { return failurePopup() != nullptr; }));
  EXPECT_THAT(eventNames(), Contains("ServiceUrlPopupView"));
  EXPECT_THAT(journeyTexts(), Contains("ServiceUrlPopup"));
  const auto popup = failurePopup();
  EXPECT_EQ(textOf(popup->labelSubmitTitle.get()), "Incorrect Setup");
  EXPECT_EQ(textOf(popup->labelSubmitMessage.get()),
            "The Service URL and/OR Tenant Code entered is incorrect. Please contact your "
            "administrator for the correct data and reset the setup to proceed.");
  EXPECT_EQ(textOf(popup->buttonRetry.get()), "Reset Service Url");
  EXPECT_TRUE(manager.customPopupDisplayed);

  // A second failure while the first is up is dropped.
  auto splash =
      std::dynamic_pointer_cast<SplashScreenViewController>(navigation->viewControllers()[0]);
  // Calls the pop-up again directly while the first is still shown; the count below shows it is
  // not shown twice.
  splash->showIncorrectSetupPopup();
  uitest::drain();
  EXPECT_EQ(uitest::findAllByClass("SubmitFailureView").size(), 1u);

  // Retry clears customPopupDisplayed, removes the pop-up and pushes the settings screen in its
  // trouble-signing-in mode.
  ASSERT_TRUE(uitest::tap(popup->buttonRetry.get()));
  uitest::drain();
  EXPECT_FALSE(manager.customPopupDisplayed);
  EXPECT_FALSE(failurePopup());
  const auto settings = std::dynamic_pointer_cast<tallowmere::SettingsViewController>(
      navigation->topViewController());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->isTroubleSigningIn);

  uitest::advance(1);
  // Popping back to the splash runs the check again; the single queued 404 was used by the first
  // check, so the second check is answered by the demo server itself and leads to sign-in.
  navigation->popViewController(false);
  ASSERT_TRUE(waitFor([&] { return versionChecks() == 2u && showsSignIn(); }));
}

TEST_F(VersionCheckTest, AServiceThatStopsAnsweringIsToldAndTriedAgainWithEverySettingKept) {
  configureService();
  storeSignedInUser(1001, "jmorgan", DemoDevServer::demoPassword("jmorgan"));
  defaults.setString("DefaultCompany", "100");
  defaults.setString("DefaultServiceCenter", "SC1");
  const auto before = sessionSettings(defaults);
  // With the server stopped, every check fails, including the one started by Try Again.
  demo.server().stop();
  showSplash();
  ASSERT_TRUE(waitFor([] { return failurePopup() != nullptr; }));
  uitest::drain();

  auto popup = failurePopup();
  EXPECT_EQ(textOf(popup->labelSubmitTitle.get()), "Service Unreachable");
  EXPECT_EQ(textOf(popup->labelSubmitMessage.get()),
            "The service could not be reached. Please check your connection and try again.");
  EXPECT_EQ(textOf(popup->buttonRetry.get()), "Try Again");
  EXPECT_EQ(uitest::findAllByClass("SubmitFailureView").size(), 1u) << "told once";
  EXPECT_FALSE(manager.serviceDownMessageDisplayed) << "no outage alert besides";

  // Trying again while the service is still away says so again; nothing is reset meanwhile.
  ASSERT_TRUE(uitest::tap(popup->buttonRetry.get()));
  ASSERT_TRUE(waitFor([] { return failurePopup() != nullptr; }));
  EXPECT_EQ(textOf(failurePopup()->labelSubmitTitle.get()), "Service Unreachable");
  // Two failed checks leave every stored setting and the saved session exactly as they were.
  EXPECT_EQ(sessionSettings(defaults), before);
  EXPECT_FALSE(isSignedOut());
}

TEST_F(VersionCheckTest, TryingAgainOnceTheServiceAnswersGoesOn) {
  configureService();
  storeSignedInUser(1001, "jmorgan", DemoDevServer::demoPassword("jmorgan"));
  // Only one 503 is queued, so the retry reaches the server normally and the stored user goes on
  // to home rather than sign-in.
  demo.server().enqueueAnswer("AppConfig/GetAppVersions", {503, R"({"ErrorDescription":"down"})"});
  showSplash();
  ASSERT_TRUE(waitFor([] { return failurePopup() != nullptr; }));
  uitest::drain();
  ASSERT_TRUE(uitest::tap(failurePopup()->buttonRetry.get()));
  ASSERT_TRUE(waitFor([&] { return showsHome(); }));
  EXPECT_EQ(versionChecks(), 2u);
}

TEST_F(VersionCheckTest, AFinishedUpdateIsTracedOnce) {
  configureService();
  // The flag marks an update in progress; after a passing check the splash clears it and logs the
  // build number from the answer.
  defaults.setBool("APP_UPDATE_REQUEST_STARTED", true);
  demo.server().enqueueAnswer("AppConfig/GetAppVersions", {200, versionsAnswer(kVersion, true)});
  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));
  EXPECT_FALSE(defaults.boolean("APP_UPDATE_REQUEST_STARTED"));
  const auto logs = corvina::CorvinaLogManager::shared().logFolder();
  ASSERT_TRUE(eventually([&] {
    // Every file in the log folder is searched, since the test does not assume which log file gets
    // the line.
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
      const auto text = platform::readWholeFile(entry.path()).value_or("");
      if (text.find("App updated successfully to build number: 42") != std::string::npos)
        return true;
    }
    return false;
  }));
}

TEST_F(VersionCheckTest, TheSplashScreenLogsItsViewAndMemoryWarnings) {
  configureService();
  showSplash();
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));
  EXPECT_THAT(eventNames(), Contains("SplashView"));
  EXPECT_THAT(journeyTexts(), Contains("Splash"));

  // A memory warning while the splash is loaded must write "Memory Warning" to the error log.
  uitest::fireMemoryWarning();
  const auto errors = platform::readWholeFile(
      corvina::CorvinaLogManager::shared().logFilePath(corvina::CorvinaLogManager::errorLog));
  EXPECT_NE(errors.value_or("").find("Memory Warning"), std::string::npos);
}

}  // namespace
}  // namespace tests
