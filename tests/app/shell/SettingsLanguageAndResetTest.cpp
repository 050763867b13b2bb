/*
 * Tests the settings screen's language sync and its erase-everything reset against the demo
 * server. Each test starts with a signed-in user and the forms-service configuration rows in the
 * main store. A sync taps the sync button, confirms the alert and waits until the app either ends
 * (seen through exits) or shows a failure pop-up. The sync tests check the request body, the
 * stored texts, the saved sync date, and that the app ends once per successful sync. The reset
 * tests check what is erased from the store, the defaults, the keystore, the logs and the disk,
 * which device files stay, and that answering No erases nothing.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/core/DefaultsKeys.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/LoadingUIButton.h"
#include "app/ui/Utils.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/security/Keystore.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/shell/SettingsFixture.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
namespace uitest = platform::ui::testing;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using json = nlohmann::json;

// Path of the language-pack request, used to count and inspect what the demo server received.
constexpr const char* kLanguagePath = "Localization/GetLocalizationData";

// The store's main context; every fetch and write in these tests goes through it.
platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

class SettingsLanguageAndResetTest : public SettingsTest {
 protected:
  // Stores the configuration rows before each test. The reset tests rely on them: they show the
  // rows are erased after Erase and kept after No.
  SettingsLanguageAndResetTest() {
    storeSignedInUser(1001, "jmorgan", "Harvest-Demo-24");
    // The forms service rows the engine signs in with.
    std::vector<tallowmere::AppConfigDetails::AppConfigInfo> rows;
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"QuillmoorClientId", "client-7"},
             {"QuillmoorClientSecretKey", "secret-7"},
             {"QuillmoorBaseUrl", "https://forms.example.test/"},
             {"QuillmoorTenantCode", "T01"}}) {
      tallowmere::AppConfigDetails::AppConfigInfo row;
      row.key = key;
      row.value = value;
      rows.push_back(row);
    }
    tallowmere::App_Configuration::replaceList(rows, mainContext());
  }

  // Records the exit count first so the wait can tell a new exit from earlier ones; on a test's
  // second sync, for example, the count goes from 1 to 2. The wait ends on either outcome, so
  // callers tell success from failure by what they check afterwards. The last settle runs what the
  // ending or the failure posted.
  void syncLanguage() {
    const auto before = exits.size();
    tapButton(settings->btnSync.get());
    uitest::drain();
    ASSERT_TRUE(answerAlert("Yes"));
    settle();
    ASSERT_TRUE(waitFor([&] { return exits.size() > before || failurePopup(); }));
    settle();
  }
  // Returns the single stored value for the key. Any other count comes back as a marker such as
  // "<0 rows>" or "<2 rows>", so a missing or duplicated key fails the comparison with a readable
  // message.
  static std::string storedText(const std::string& key) {
    const auto rows = tallowmere::Localization_Data::fetchByKey(key, mainContext());
    return rows.size() == 1 ? rows.front().resourceValue().value_or("")
                            : "<" + std::to_string(rows.size()) + " rows>";
  }
};

TEST_F(SettingsLanguageAndResetTest, ASyncStoresThePackAndEndsTheAppOnce) {
  ASSERT_TRUE(openSettings(false));
  // The clock is pinned so the stored sync date can be compared exactly. It is unpinned right
  // after the sync so later code sees real time again.
  platform::Clock::setNowForTesting(std::chrono::sys_days{std::chrono::year{2026} / 12 / 13} +
                                    std::chrono::hours{1});
  syncLanguage();
  platform::Clock::setNowForTesting(std::nullopt);
  const auto sent = demo.server().requestsTo(kLanguagePath);
  ASSERT_EQ(sent.size(), 1u);
  // A first sync sends an empty LastSyncDate, which asks for the whole pack.
  EXPECT_EQ(sent[0].json,
            (json{{"LanguageCode", "en-US"}, {"LastSyncDate", ""}, {"TenantCode", "TALLOW01"}}));
  EXPECT_EQ(storedText("Yes"), "YES");
  EXPECT_EQ(tallowmere::Localization_Data::fetchList(mainContext()).size(), 41u);
  EXPECT_EQ(defaults.string(keys::LocalizationSyncDate), "2026-12-13T01:00:00");
  // One exit with status 0: storing the pack ends the app exactly once.
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(SettingsLanguageAndResetTest, ASecondPackReplacesTheTextsOfTheFirst) {
  ASSERT_TRUE(openSettings(false));
  syncLanguage();
  const auto english = storedText("Settings");
  // The app ended after the first pack (its loader stays till then); the user comes back in
  // French.
  tallowmere::showLoader(*settings, false);
  // The changed culture makes the next request ask for that language.
  defaults.setString("Culture", "fr-CA");
  // Called directly, without the button and alert. The wait counts total exits, so a count of 2
  // means this second sync ended the app too.
  settings->syncLanguagePack();
  ASSERT_TRUE(waitFor([this] { return exits.size() == 2; }));
  settle();
  const auto sent = demo.server().requestsTo(kLanguagePath);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].json->at("LanguageCode"), "fr-CA");
  EXPECT_EQ(english, "Settings");
  EXPECT_EQ(storedText("Settings"), "Paramètres");
  // The count is unchanged, so the second pack replaced the first pack's rows instead of adding
  // beside them.
  EXPECT_EQ(tallowmere::Localization_Data::fetchList(mainContext()).size(), 41u);
  EXPECT_EQ(exits, (std::vector<int>{0, 0}));
}

TEST_F(SettingsLanguageAndResetTest, AnAnswerThatIsNoListEndsNothing) {
  ASSERT_TRUE(openSettings(false));
  struct Case {
    int status;
    const char* body;
  } cases[] = {{200, R"({"resourceKey":"Yes"})"}, {500, R"({"ErrorDescription":"down"})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Queues this round's canned answer for the language request.
    demo.server().enqueueAnswer(kLanguagePath, {c.status, c.body});
    syncLanguage();
    const auto shown = failurePopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Error");
    EXPECT_EQ(shown->message, "Something went wrong.");
    // Dismisses the failure pop-up. Otherwise the next round's wait in syncLanguage would end at
    // once on the old pop-up.
    EXPECT_TRUE(tapPopupButton("OK"));
  }
  // After both failed rounds nothing is stored and the app never ended.
  EXPECT_TRUE(exits.empty());
  EXPECT_TRUE(tallowmere::Localization_Data::fetchList(mainContext()).empty());
  // A failed sync leaves the date empty, so the next one fetches the whole pack.
  EXPECT_EQ(defaults.string(keys::LocalizationSyncDate), "");
}

// A server that gives no answer at all (stopped): the sync says it failed, the texts stay.
TEST_F(SettingsLanguageAndResetTest, ASyncThatGetsNoAnswerSaysItFailed) {
  // Stored before the sync, to show that a failed sync leaves existing texts alone.
  tallowmere::Localization_Data::add({"Settings", "Paramètres", "", ""}, mainContext());
  ASSERT_TRUE(openSettings(false));
  // Stopping the server makes the request fail with no HTTP answer at all.
  demo.server().stop();
  syncLanguage();
  const auto shown = failurePopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "Error");
  EXPECT_EQ(shown->message, "Something went wrong.");
  // The loading overlay is gone, so the screen can be used again after the failure.
  EXPECT_FALSE(uitest::findByTag(tallowmere::loaderViewTag));
  EXPECT_TRUE(tapPopupButton("OK"));
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(storedText("Settings"), "Paramètres");
}

TEST_F(SettingsLanguageAndResetTest, NoNetworkNoRequest) {
  ASSERT_TRUE(openSettings(false));
  // With the connection reported down, confirming the sync shows an alert and sends nothing.
  manager.setConnected(false);
  tapButton(settings->btnSync.get());
  uitest::drain();
  ASSERT_TRUE(answerAlert("Yes"));
  uitest::drain();
  const auto alert = alertShown();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "No Internet");
  EXPECT_TRUE(demo.server().requestsTo(kLanguagePath).empty());
  manager.setConnected(true);
}

TEST_F(SettingsLanguageAndResetTest, ResetErasesEverythingAndTheNextStartIsAFirstStart) {
  // Store rows, a sync date and log lines to erase.
  tallowmere::Localization_Data::add({"Yes", "OUI", "", ""}, mainContext());
  // Set beforehand, so its absence after the reset shows the reset clears defaults.
  defaults.setString(keys::LocalizationSyncDate, "2026-12-01T08:00:00");
  ASSERT_TRUE(openSettings(false));
  ASSERT_FALSE(tallowmere::Localization_Data::fetchList(mainContext()).empty());
  // The user starts signed in, so a signed-out state later is the reset's doing.
  ASSERT_TRUE(manager.isUserSignedIn(false));

  tapButton(settings->resetButton.get());
  uitest::drain();
  const auto asked = alertShown();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->title, "Are you sure you wants to erase everything ?");
  // The erase runs over timed steps. The wait below advances the clock half a step at a time until
  // the exit is recorded.
  ASSERT_TRUE(uitest::tapAlertAction("Erase"));
  ASSERT_TRUE(waitFor([this] {
    uitest::advance(0.5);
    return !exits.empty();
  }));
  EXPECT_EQ(exits, std::vector<int>{0});

  EXPECT_TRUE(tallowmere::Localization_Data::fetchList(mainContext()).empty());
  EXPECT_TRUE(tallowmere::App_Configuration::fetchList(mainContext()).empty());
  EXPECT_FALSE(defaults.contains(keys::ServiceUrl));
  EXPECT_FALSE(defaults.contains(keys::TenantCode));
  EXPECT_FALSE(defaults.contains(keys::LocalizationSyncDate));
  EXPECT_TRUE(isSignedOut());
  // The forms engine no longer holds an applied configuration.
  EXPECT_FALSE(platform::forms::FormManager::sharedInstance().appliedConfiguration());
  // The logs hold only what was written after the erase.
  const auto journeys = journeyTexts();
  EXPECT_EQ(journeys, std::vector<std::string>{"Erase all content option selected"});
  auto& logs = corvina::CorvinaLogManager::shared();
  // The error log is read whole. It must name the reset and the method it came from, and must not
  // hold a memory-warning line.
  const auto errors =
      platform::readWholeFile(logs.logFilePath(corvina::CorvinaLogManager::errorLog)).value_or("");
  EXPECT_THAT(errors, HasSubstr("App reset"));
  EXPECT_THAT(errors, HasSubstr("resetButtonTapped()"));
  EXPECT_THAT(errors, Not(HasSubstr("Memory Warning")));

  // A new process starts with empty app-wide values and finds no settings: the splash asks
  // the server nothing, as on a first start.
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  showSplash();
  settle();
  EXPECT_TRUE(isSignedOut());
  EXPECT_EQ(versionChecks(), 0u);
}

TEST_F(SettingsLanguageAndResetTest, ResetRemovesTheUsersFilesAndKeepsTheDevicesOwn) {
  namespace fs = std::filesystem;
  auto& home = platform::AppHome::shared();
  const auto store =
      tallowmere::CoreDataManager::shared().persistentContainer().storeFile().string();
  // Creates the file together with its folders. The assert inside returns only from the lambda.
  const auto write = [](const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    ASSERT_TRUE(fs::exists(file));
  };
  // Analytics events and the image cache are expected to go; the location, camera and notification
  // files are expected to stay.
  write(home.root() / "Analytics" / "events.jsonl", R"({"name":"SignIn","employee":"1001"})");
  write(home.caches() / "WebImageCache" / "profile-photo", "photo bytes");
  write(home.root() / "Location.json", "{}");
  write(home.root() / "Camera.json", "{}");
  write(home.root() / "Notifications" / "state.json", "{}");
  // A keystore item, so the sealed keystore file exists and its removal can be checked.
  ASSERT_EQ(platform::security::Keystore::shared().add(
                {platform::security::ItemClass::genericPassword, "relay", "mailer", {1, 2, 3}}),
            platform::security::errSecSuccess);
  ASSERT_TRUE(openSettings(false));
  // The store file and its two companion files exist before the erase.
  for (const auto* suffix : {"", "-wal", "-shm"}) ASSERT_TRUE(fs::exists(store + suffix)) << suffix;

  tapButton(settings->resetButton.get());
  uitest::drain();
  ASSERT_TRUE(uitest::tapAlertAction("Erase"));
  ASSERT_TRUE(waitFor([this] {
    uitest::advance(0.5);
    return !exits.empty();
  }));

  for (const auto& gone :
       {fs::path(store), fs::path(store + "-wal"), fs::path(store + "-shm"),
        home.root() / "Analytics" / "events.jsonl", home.caches() / "WebImageCache",
        platform::security::Keystore::folder() / "items.sealed"}) {
    EXPECT_FALSE(fs::exists(gone)) << gone;
  }
  // Only the image cache folder inside caches goes; the caches folder itself remains.
  EXPECT_TRUE(fs::exists(home.caches()));
  for (const auto& kept : {home.root() / "Location.json", home.root() / "Camera.json",
                           home.root() / "Notifications" / "state.json"}) {
    EXPECT_TRUE(fs::exists(kept)) << kept;
  }

  // The app stores again, in a new store.
  tallowmere::Localization_Data::add({"Yes", "OUI", "", ""}, mainContext());
  EXPECT_EQ(storedText("Yes"), "OUI");
  EXPECT_TRUE(fs::exists(store));
}

TEST_F(SettingsLanguageAndResetTest, NoAtTheResetQuestionErasesNothing) {
  ASSERT_TRUE(openSettings(false));
  tapButton(settings->resetButton.get());
  uitest::drain();
  // answerAlert already settles. The extra settle and clock step give any delayed erase a chance
  // to show before the checks that nothing happened.
  ASSERT_TRUE(answerAlert("No"));
  settle();
  uitest::advance(1);
  EXPECT_TRUE(exits.empty());
  EXPECT_TRUE(manager.isUserSignedIn(false));
  EXPECT_FALSE(tallowmere::App_Configuration::fetchList(mainContext()).empty());
  EXPECT_THAT(journeyTexts(), Contains("Do not erase option selected."));
}

// A pad's larger type: the rows span the screen and every caption and button title shows whole.
TEST_F(SettingsTest, OnAPadTheRowsSpanTheScreenAndTheirTextsShowWhole) {
  // Utils is reset after the profile switch and again at the end. The pad profile's values are
  // then read fresh here and not kept afterwards.
  platform::ui::DeviceProfile::setCurrent(platform::ui::DeviceProfile::pad());
  tallowmere::Utils::resetForTesting();
  ASSERT_TRUE(openSettings(false));
  // Forces layout so the frames are final before they are measured.
  settings->view()->layoutIfNeeded();
  const auto width = settings->view()->bounds().width();
  // Rows are 40 narrower than the view; a 768-wide view, for example, gives 728.
  EXPECT_EQ(settings->saveButton->frame().width(), width - 40);
  for (const auto* label :
       {settings->lblLanguage.get().get(), settings->btnSync->titleLabel().get(),
        settings->labelEnableNotifications.get().get(), settings->labelExportImages.get().get()}) {
    EXPECT_FALSE(label->isTruncated()) << label->text().value_or("");
  }
  // The language caption ends at or before the point where the sync button starts, so the two do
  // not overlap.
  EXPECT_LE(settings->lblLanguage->frame().maxX(), settings->btnSync->frame().minX());
  tallowmere::Utils::resetForTesting();
}

}  // namespace
}  // namespace tests
