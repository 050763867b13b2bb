/*
 * Tests how the app manager saves, loads and clears the signed-in user using the user defaults and
 * a bearer token held in the keystore. Loading falls back to fixed defaults for absent or mistyped
 * values. Saving removes the keys of absent values and never writes the token to the defaults
 * file. Clearing the session removes the session keys but keeps the profile keys. The file also
 * covers concurrent token replacement, moving a token left in the defaults into the keystore, and
 * strict validation of token answers.
 */
#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "app/core/BearerToken.h"
#include "app/ui/AppWideValues.h"
#include "corvina/LogUtility/CommonParameters.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using platform::UserDefaults;
using tallowmere::BearerToken;
using tallowmere::KeychainCredentials;
using tallowmere::LoginDetails;

class SessionTest : public tests::AppStateTest {
 protected:
  UserDefaults& defaults = UserDefaults::standard();
};

TEST_F(SessionTest, NobodyStoredGivesUserZeroEmptyTextsAndFlagsTrue) {
  // With nothing stored, ids read as 0, every listed text is present but empty rather than
  // nullopt, the three sync and intro flags read true, and the optional fields stay absent.
  const LoginDetails user = manager.loadSavedUser();
  EXPECT_EQ(user.userId, 0);
  EXPECT_EQ(user.roleId, 0);
  for (const auto* text : {&user.userName, &user.email, &user.employeeCode, &user.employeeName,
                           &user.jwtToken, &user.culture, &user.defaultCompany, &user.roleName,
                           &user.defaultEquipmentOfficeCode, &user.shortTimeZone}) {
    EXPECT_EQ(*text, std::optional<std::string>("")) << "every text present and empty";
  }
  EXPECT_EQ(user.showIntroScreen, true);
  EXPECT_EQ(user.syncConfigSettings, true);
  EXPECT_EQ(user.syncRoleAuthorization, true);
  EXPECT_FALSE(user.count);
  EXPECT_FALSE(user.isActive);
  EXPECT_FALSE(user.tenantCode);
  EXPECT_FALSE(user.timeZone);
}

TEST_F(SessionTest, MistypedValuesReadAsTheirDefaults) {
  // A value stored under the wrong type reads as that field's default: a text "4711" gives a user
  // id of 0, so nobody counts as signed in. A correctly typed `roleId` is still read.
  defaults.setString("UserId", "4711");
  defaults.setBool("UserName", true);
  defaults.setString("showIntroScreen", "false");
  defaults.setInteger("roleId", 9);
  const LoginDetails user = manager.loadSavedUser();
  EXPECT_EQ(user.userId, 0);
  EXPECT_EQ(user.userName, "");
  EXPECT_EQ(user.showIntroScreen, true);
  EXPECT_EQ(user.roleId, 9);
  EXPECT_FALSE(manager.isUserSignedIn(false));
}

TEST_F(SessionTest, SavedUserRoundTripsAndTheTokenStaysOutOfTheDefaultsFile) {
  const LoginDetails saved = tests::sampleUser();
  manager.saveUser(saved, std::nullopt, "");

  ASSERT_TRUE(manager.userModel.get());
  EXPECT_EQ(manager.userModel.get()->userName, "jdoe");
  const LoginDetails user = manager.loadSavedUser();
  EXPECT_EQ(user.userId, 4711);
  EXPECT_EQ(user.userName, "jdoe");
  EXPECT_EQ(user.email, "jdoe@example.test");
  EXPECT_EQ(user.employeeCode, "EMP-17");
  EXPECT_EQ(user.employeeName, "Jane Doe");
  EXPECT_EQ(user.jwtToken, saved.jwtToken);
  EXPECT_EQ(user.culture, "en-US");
  EXPECT_EQ(user.profileImage, "profile/4711.png");
  EXPECT_EQ(user.roleId, 3);
  EXPECT_EQ(user.roleName, "Technician");
  EXPECT_EQ(user.showIntroScreen, false);
  EXPECT_EQ(user.syncConfigSettings, false);
  EXPECT_EQ(user.syncRoleAuthorization, true);
  EXPECT_EQ(user.shortTimeZone, "IST");
  EXPECT_EQ(user.defaultCompany, "C100");
  EXPECT_EQ(user.defaultServCenter, "SC7");
  EXPECT_EQ(user.defaultServCenterDesc, "North depot");
  EXPECT_TRUE(manager.isUserSignedIn(false));

  EXPECT_FALSE(defaults.contains("appJwtToken"));
  // Every regular file under the fixture's home directory is scanned for the token text, so a copy
  // written to any file would fail the test.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
    if (!entry.is_regular_file()) continue;
    const auto content = platform::readWholeFile(entry.path()).value_or("");
    EXPECT_EQ(content.find(*saved.jwtToken), std::string::npos) << entry.path();
  }
}

TEST_F(SessionTest, AReaderSeesTheOldOrTheNewTokenNeverNoneDuringAReplacement) {
  ASSERT_TRUE(BearerToken::write("token-0"));
  std::atomic<bool> done = false;
  std::atomic<int> reads = 0;
  std::atomic<int> empty = 0;
  std::vector<std::thread> readers;
  // Three readers poll the token while it is replaced 50 times; none may ever see it empty. The
  // positive read count shows the readers ran, and the final read must return the last write.
  for (int reader = 0; reader < 3; ++reader) {
    readers.emplace_back([&] {
      while (!done) {
        if (BearerToken::read().empty()) ++empty;
        ++reads;
      }
    });
  }
  for (int round = 1; round <= 50; ++round) {
    ASSERT_TRUE(BearerToken::write("token-" + std::to_string(round)));
  }
  done = true;
  for (auto& reader : readers) reader.join();
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(empty.load(), 0) << "of " << reads.load() << " reads";
  EXPECT_EQ(BearerToken::read(), "token-50");
}

TEST_F(SessionTest, AbsentValuesRemoveTheirKeysAndAnAbsentTokenIsStoredEmpty) {
  manager.saveUser(tests::sampleUser(), std::nullopt, "");
  LoginDetails sparse;
  // Saving a user with no values removes the keys of absent fields, leaves `roleId` reading 0, and
  // stores the absent token as an empty one.
  manager.saveUser(sparse, std::nullopt, "");
  EXPECT_FALSE(defaults.contains("UserId"));
  EXPECT_FALSE(defaults.contains("UserName"));
  EXPECT_FALSE(defaults.contains("showIntroScreen"));
  EXPECT_EQ(defaults.integer("roleId"), 0);
  EXPECT_EQ(BearerToken::read(), "");
  EXPECT_EQ(manager.loadSavedUser().jwtToken, "");
  EXPECT_FALSE(manager.isUserSignedIn(false));
}

TEST_F(SessionTest, AChosenCompanySurvivesALaterSignIn) {
  struct Case {
    const char* name;
    std::optional<std::string> storedCompany;
    std::string expectedCompany, expectedCenter, expectedDesc;
  };
  const std::vector<Case> cases = {
      {"company chosen earlier", "C900", "C900", "SC90", "Chosen depot"},
      {"no company stored", std::nullopt, "C100", "SC7", "North depot"},
      {"empty company stored", "", "C100", "SC7", "North depot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    defaults.removePersistentDomain();
    // A non-empty company already stored is kept together with its service center and description.
    // An absent or empty stored company is replaced by the saved user's company and service
    // center.
    if (c.storedCompany) {
      defaults.setString("DefaultCompany", *c.storedCompany);
      defaults.setString("DefaultServiceCenter", "SC90");
      defaults.setString("DefaultServiceCenterDesc", "Chosen depot");
    }
    manager.saveUser(tests::sampleUser(), std::nullopt, "");
    EXPECT_EQ(defaults.string("DefaultCompany"), c.expectedCompany);
    EXPECT_EQ(defaults.string("DefaultServiceCenter"), c.expectedCenter);
    EXPECT_EQ(defaults.string("DefaultServiceCenterDesc"), c.expectedDesc);
  }
}

TEST_F(SessionTest, ClearingForgetsTheSessionKeepsTheRestAndDeletesTheKeychainItem) {
  tallowmere::setServiceUrl("https://erp.example.test/api/");
  // Saving with a user name and password also writes the keychain item that `clearUserSession` is
  // expected to delete.
  manager.saveUser(tests::sampleUser(), "jdoe", "s3cret");
  for (const char* key : {"defaultEquipmentOfficeCode", "defaultEquipmentOfficeDesc",
                          "defaultEquipmentOfficeServiceCenter", "LastConfigSyncDate",
                          "LastRoleSyncDate", "LocalizationSyncDate", "ADEnvironment"})
    defaults.setString(key, "x");
  ASSERT_TRUE(std::holds_alternative<KeychainCredentials>(manager.readKeychainItem()));

  manager.clearUserSession();

  EXPECT_FALSE(manager.userModel.get());
  // Session keys, including the config and role sync dates, are removed.
  for (const char* key : {"UserId", "UserName", "UserEmail", "DefaultCompany",
                          "DefaultServiceCenter", "DefaultServiceCenterDesc", "ProfileImage",
                          "showIntroScreen", "syncConfigSettings", "syncRoleAuthorization",
                          "LastConfigSyncDate", "LastRoleSyncDate", "defaultEquipmentOfficeCode",
                          "defaultEquipmentOfficeDesc", "defaultEquipmentOfficeServiceCenter"}) {
    EXPECT_FALSE(defaults.contains(key)) << key;
  }
  // Profile keys, the localization sync date and the environment key survive the clear.
  for (const char* key : {"EmployeeCode", "employeeName", "Culture", "roleId", "roleName",
                          "shortTimeZone", "LocalizationSyncDate", "ADEnvironment"}) {
    EXPECT_TRUE(defaults.contains(key)) << key;
  }
  EXPECT_EQ(defaults.string("EmployeeCode"), "EMP-17");
  EXPECT_EQ(BearerToken::read(), "");
  EXPECT_FALSE(manager.isUserSignedIn(false));
  // With the item deleted, reading the keychain yields the noPassword error instead of
  // credentials.
  EXPECT_EQ(std::get<tallowmere::KeychainError>(manager.readKeychainItem()).kind,
            tallowmere::KeychainError::Kind::noPassword);
}

TEST_F(SessionTest, SignedInTableWithOfflineSignOut) {
  struct Case {
    bool userId, offlineUserId, check, expected;
  };
  // A stored `UserId` means signed in, unless the check flag is passed and an `OfflineUserId` is
  // also stored; without a `UserId` the answer is always false.
  const std::vector<Case> cases = {
      {false, false, false, false}, {false, true, true, false}, {true, false, false, true},
      {true, false, true, true},    {true, true, false, true},  {true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.userId << c.offlineUserId << c.check);
    defaults.removePersistentDomain();
    if (c.userId) defaults.setInteger("UserId", 4711);
    if (c.offlineUserId) defaults.setInteger("OfflineUserId", 4711);
    EXPECT_EQ(manager.isUserSignedIn(c.check), c.expected);
  }
}

TEST_F(SessionTest, SyncDatesResetAfterAnUpdate) {
  tallowmere::setServiceUrl("https://erp.example.test/api/");
  tallowmere::setTenantCode("ACME");
  defaults.setString("LocalizationSyncDate", "2024-03-05T10:00:00");
  // The update marks the app as auto-updated, copies the service URL and tenant code into the
  // defaults, resets both sync dates to the fixed value below, and empties the localization sync
  // date.
  manager.updateSyncDates();
  EXPECT_TRUE(manager.isAppAutoUpdated);
  EXPECT_EQ(defaults.string("ServiceUrl"), "https://erp.example.test/api/");
  EXPECT_EQ(defaults.string("TenantCode"), "ACME");
  EXPECT_EQ(defaults.string("LastConfigSyncDate"), "0001-01-01T00:00:00");
  EXPECT_EQ(defaults.string("LastRoleSyncDate"), "0001-01-01T00:00:00");
  EXPECT_EQ(defaults.string("LocalizationSyncDate"), "");
}

TEST_F(SessionTest, EnvironmentAndAzureUserNameKeys) {
  tallowmere::ADEnvironmentDetails details;
  details.adEnabled = true;
  details.environment = "qa";
  details.version = "2.4";
  details.versionCode = "v24";
  details.validationType = "AD";
  // Each field of the environment details goes to its own defaults key, with the enabled flag
  // stored as a boolean.
  manager.saveADEnvironment(details);
  EXPECT_TRUE(defaults.boolean("ADEnabledStatus"));
  EXPECT_EQ(defaults.string("ADEnvironment"), "qa");
  EXPECT_EQ(defaults.string("ADversion"), "2.4");
  EXPECT_EQ(defaults.string("ADversionCode"), "v24");
  EXPECT_EQ(defaults.string("ADValidationType"), "AD");

  defaults.setInteger("OfflineUserId", 4711);
  defaults.setBool("offlineLogout", true);
  // Storing the Azure user name also removes the offline user id and the offline logout flag.
  manager.storeAzureUserName("jane.doe@example.test");
  EXPECT_FALSE(defaults.contains("OfflineUserId"));
  EXPECT_FALSE(defaults.contains("offlineLogout"));
  EXPECT_EQ(defaults.string("AzureUserName"), "jane.doe@example.test");
}

TEST_F(SessionTest, TraceLogHeaderSettings) {
  auto& parameters = corvina::CommonParameters::sharedInstance();
  // The shared parameters are reset before and after the test, so the values set here do not carry
  // into other tests.
  parameters.resetForTesting();
  manager.configureTraceLog(4711, "C100", std::nullopt, "https://erp.example.test/api");
  EXPECT_TRUE(parameters.mobileView());
  EXPECT_EQ(parameters.moduleCode(), "TALMR|QLMR");
  EXPECT_EQ(parameters.logTxtFilePrefix(), "Tallowmere+");
  parameters.resetForTesting();
}

TEST_F(SessionTest, ATokenLeftInTheDefaultsFileMovesToTheKeystore) {
  defaults.setString("appJwtToken", "legacy-token");
  // The first read moves a token left in the defaults file into the keystore and removes the key;
  // later writes and removals act on the keystore.
  EXPECT_EQ(BearerToken::read(), "legacy-token");
  EXPECT_FALSE(defaults.contains("appJwtToken"));
  EXPECT_EQ(manager.loadSavedUser().jwtToken, "legacy-token");
  BearerToken::write("renewed");
  EXPECT_EQ(BearerToken::read(), "renewed");
  BearerToken::remove();
  EXPECT_EQ(BearerToken::read(), "");
}

TEST_F(SessionTest, ATokenLeftDamagedByAnEarlierBuildReadsAsNone) {
  // The write accepts a token containing CR LF, but reading rejects it and returns empty, so the
  // loaded user has no token either.
  ASSERT_TRUE(BearerToken::write("abc\r\nX-Injected: yes"));
  EXPECT_EQ(BearerToken::read(), "");
  EXPECT_EQ(manager.loadSavedUser().jwtToken, "");
}

TEST(BearerTokenTest, ATokenIsTakenOnlyFromOneQuotedTextOfVisibleAscii) {
  // A token of exactly `kMostTokenBytes` bytes is accepted and one byte more is rejected, so the
  // limit is inclusive.
  const std::string longest(BearerToken::kMostTokenBytes, 'a');
  const struct {
    const char* name;
    std::string body;  // as the request session hands a 200 text on
    std::optional<std::string> token;
  } cases[] = {
      {"quoted", R"("abc.DEF-123_~+/=")", "abc.DEF-123_~+/="},
      {"trailing line break", "\"abc.def\"\n", "abc.def"},
      {"escaped solidus", R"("ab\/c")", "ab/c"},
      {"longest", "\"" + longest + "\"", longest},
      {"one byte too long", "\"" + longest + "a\"", std::nullopt},
      {"empty", R"("")", std::nullopt},
      {"space inside", R"("a b")", std::nullopt},
      {"raw line break", "\"abc\r\nX-Injected: yes\"", std::nullopt},
      {"escaped line break", R"("abc\r\nX-Injected:yes")", std::nullopt},
      {"escaped NUL", R"("abc\u0000def")", std::nullopt},
      {"delete", "\"abc\x7f\"", std::nullopt},
      {"not ASCII", "\"caf\u00e9\"", std::nullopt},
      {"bare number", "12345", std::nullopt},
      {"quote inside", R"("a"b")", std::nullopt},
      {"one character", "x", std::nullopt},
      {"page", "<html>\n<body>portal</body>\n</html>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each body is a JSON string whose text must itself be one quoted JSON string. Escapes are
    // decoded before the check, so an escaped solidus becomes "/", while escaped line breaks and
    // NUL are rejected. After that, only non-empty visible ASCII within the length limit passes,
    // and a trailing line break after the closing quote is allowed.
    EXPECT_EQ(BearerToken::fromQuotedAnswer(nlohmann::json(c.body)), c.token);
  }
  // An answer that is a JSON object rather than a string gives no token, even when it holds a
  // "token" field.
  EXPECT_EQ(BearerToken::fromQuotedAnswer(nlohmann::json{{"token", "abc"}}), std::nullopt);
}

}  // namespace
