/*
 * Tests the state of the app-wide AppManager: the values a fresh manager starts with, identity
 * settings loaded from a JSON file in the preferences folder, and the making of the application
 * support folder with its sample reports subfolder. It also checks that certain setters pass their
 * effects on to the analytics client and the forms engine. Each test runs in the fixture's fresh
 * temporary home, so files written here do not survive into other tests.
 */
#include <sys/stat.h>

#include <fstream>

#include "app/core/AnalyticsService.h"
#include "app/core/IdentitySettings.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using tallowmere::AppManager;
using NETWORK_TYPE = AppManager::NETWORK_TYPE;

using AppManagerStateTest = tests::AppStateTest;

TEST_F(AppManagerStateTest, FreshManagerHoldsItsInitialValues) {
  // The fixture's manager is the shared instance itself, so whatever the tests set on it is what
  // the app sees.
  EXPECT_EQ(&AppManager::shared(), &manager);
  EXPECT_EQ(manager.defaultSyncValues, "0001-01-01T00:00:00");
  EXPECT_EQ(manager.selectedTabIndex, -1);
  EXPECT_EQ(manager.networkType(), NETWORK_TYPE::wifi);
  // The wifi case must keep the numeric value 1.
  EXPECT_EQ(static_cast<int>(manager.networkType()), 1);
  EXPECT_TRUE(manager.isConnected());
  EXPECT_EQ(manager.googleAnalyticServices.get(), "both");
  EXPECT_TRUE(manager.isAnalyticsEnabled());
  EXPECT_TRUE(manager.isOrientationLocked);
  EXPECT_TRUE(manager.useDefaultClient);
  EXPECT_FALSE(manager.userModel.get());
  EXPECT_FALSE(manager.company.get());
  EXPECT_FALSE(manager.serviceCenter.get());
  EXPECT_FALSE(manager.customPopupDisplayed);
  EXPECT_FALSE(manager.serviceDownMessageDisplayed);
  EXPECT_FALSE(manager.pushNotificationEnabled);
  EXPECT_FALSE(manager.isAppAutoUpdated);
  EXPECT_EQ(manager.networkChangeCount, 0);
  EXPECT_EQ(manager.selectedScanIndex, 0);
  EXPECT_EQ(manager.TallowmereModuleCode, "TALMR");
  EXPECT_EQ(manager.kScopes, std::vector<std::string>{"user.read"});
  EXPECT_TRUE(manager.multiscanDataArray.get().empty());
  EXPECT_EQ(manager.rentalContractNo.get(), "");
  // The manager's reference and the free accessor must both name the one shared analytics service.
  EXPECT_EQ(&manager.analyticsInstance, &tallowmere::AnalyticsService::shared());
  EXPECT_EQ(&tallowmere::analyticsService(), &tallowmere::AnalyticsService::shared());
}

TEST_F(AppManagerStateTest, IdentitySettingsAreEmptyUnlessTheSettingsFileGivesThem) {
  const auto empty = tallowmere::IdentitySettings::load();
  EXPECT_EQ(empty.clientId, "");
  EXPECT_EQ(empty.authority, "");
  EXPECT_EQ(empty.redirectUri, "");
  EXPECT_EQ(empty.graphEndpoint, "");

  // graphEndpoint is given as a number and must load as empty rather than failing the whole load;
  // the two keys given as text still come through.
  std::ofstream(platform::AppHome::shared().preferences() / "IdentitySettings.json")
      << R"({"clientId": "11111111-2222-3333-4444-555555555555",
            "authority": "https://login.example.test/tenant", "graphEndpoint": 7})";
  const auto given = tallowmere::IdentitySettings::load();
  EXPECT_EQ(given.clientId, "11111111-2222-3333-4444-555555555555");
  EXPECT_EQ(given.authority, "https://login.example.test/tenant");
  EXPECT_EQ(given.graphEndpoint, "");
}

TEST_F(AppManagerStateTest, ApplicationSupportDirectoryMakesTheSampleReportsFolderOnce) {
  const auto support = platform::AppHome::shared().applicationSupport();
  const auto reports = support / "FormData" / "SampleReports";
  // The folder must not exist beforehand, so the test can see that the first call makes it.
  EXPECT_FALSE(std::filesystem::exists(reports));

  const auto first = manager.applicationSupportDirectory();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, support);
  ASSERT_TRUE(std::filesystem::is_directory(reports));
  std::ofstream(reports / "kept.pdf") << "report";

  // A second call must leave the existing folder and its contents in place.
  EXPECT_EQ(manager.applicationSupportDirectory(), support);
  EXPECT_TRUE(std::filesystem::exists(reports / "kept.pdf"));
}

TEST_F(AppManagerStateTest, ApplicationSupportDirectoryFallsBackWhenTheFormsFolderCantBeMade) {
  const auto support = platform::AppHome::shared().applicationSupport();
  // A plain file named FormData blocks the subfolder, yet the call still returns the support path
  // and reports no error.
  std::ofstream(support / "FormData") << "a file where the folder should be";
  std::error_code error;
  EXPECT_EQ(manager.applicationSupportDirectory(&error), support);
  EXPECT_FALSE(error);

  // Nothing can be made under a file: the failure comes back with the file system's error.
  tests::TempHome other;
  // The Library path under the second home is replaced by a file, so the support folder itself
  // cannot be made.
  const auto library = other.path() / "Library";
  std::filesystem::remove_all(library);
  std::ofstream(library) << "not a folder";
  EXPECT_FALSE(manager.applicationSupportDirectory(&error));
  EXPECT_TRUE(error);
}

TEST_F(AppManagerStateTest, SettersWithSideEffectsReachTheClientAndTheFormsEngine) {
  auto& client = platform::analytics::AnalyticsClient::shared();
  manager.setAnalyticsEnabled(false);
  EXPECT_FALSE(client.isCollectionEnabled());
  manager.setAnalyticsEnabled(true);
  EXPECT_TRUE(client.isCollectionEnabled());

  auto& engine = platform::forms::FormRepositoryConfiguration::sharedInstance();
  // Forced offline mode, read from defaults when setConnected runs, puts the engine offline even
  // though the app reports itself connected.
  platform::UserDefaults::standard().setBool("IsForceOfflineModeActive", true);
  manager.setConnected(true);
  EXPECT_TRUE(engine.offlineMode);
  platform::UserDefaults::standard().setBool("IsForceOfflineModeActive", false);
  manager.setConnected(false);
  EXPECT_FALSE(engine.offlineMode);
  EXPECT_FALSE(manager.isConnected());

  // The network type is passed on to the engine as it was set.
  manager.setNetworkType(NETWORK_TYPE::fourG);
  EXPECT_EQ(engine.networkType, NETWORK_TYPE::fourG);
}

}  // namespace
