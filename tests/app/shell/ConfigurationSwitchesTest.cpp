/*
 * Checks how `applyConfigurationSwitches` turns `App_Configuration` rows into the manager's
 * analytics, services and default-client settings and into the shared analytics client's
 * collection flag. `storeConfiguration` empties the stored configuration, writes the given key and
 * value pairs in order, then drains. Each case first resets the manager and enables collection, so
 * an untouched flag reads true and services read "both".
 */
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ConfigurationSwitches.h"
#include "platform/analytics/AnalyticsClient.h"
#include "tests/app/shell/ShellFixture.h"

namespace tests {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

void storeConfiguration(const Rows& rows) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  tallowmere::App_Configuration::deleteAll(context);
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> list;
  for (const auto& [key, value] : rows) {
    tallowmere::AppConfigDetails::AppConfigInfo info;
    info.key = key;
    info.value = value;
    list.push_back(info);
  }
  // The list keeps the rows' order, which the first-row-decides case relies on.
  tallowmere::App_Configuration::replaceList(list, context);
  platform::ui::testing::drain();
}

using ConfigurationSwitchesTest = ShellTest;

TEST_F(ConfigurationSwitchesTest, OnlyFalseTurnsAFlagOffAndTheFirstRowOfAKeyDecides) {
  struct Case {
    const char* name;
    Rows rows;
    bool analytics;
    std::string services;
    bool defaultClient;
  };
  // Only the exact lowercase "false" turns a flag off; "no", "0" and "FALSE" leave it on. Keys
  // match case-sensitively, and of two rows with one key the first wins. Services are copied
  // verbatim.
  const Case cases[] = {
      {"no rows keep the settings", {}, true, "both", true},
      {"false turns both off",
       {{"IsGoogleAnalytics", "false"}, {"defaultEmailClient", "false"}},
       false,
       "both",
       false},
      {"other texts count as true",
       {{"IsGoogleAnalytics", "no"}, {"defaultEmailClient", "0"}},
       true,
       "both",
       true},
      {"upper case counts as true", {{"IsGoogleAnalytics", "FALSE"}}, true, "both", true},
      {"the first of two rows decides",
       {{"IsGoogleAnalytics", "false"}, {"IsGoogleAnalytics", "true"}},
       false,
       "both",
       true},
      {"services are taken unchanged", {{"GoogleAnalyticServices", "Event"}}, true, "Event", true},
      {"keys match exactly", {{"isGoogleAnalytics", "false"}}, true, "both", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the manager and re-enabling collection keeps one case's flags from carrying into
    // the next.
    manager.resetForTesting();
    platform::analytics::AnalyticsClient::shared().setAnalyticsCollectionEnabled(true);
    storeConfiguration(c.rows);

    tallowmere::applyConfigurationSwitches();

    EXPECT_EQ(manager.isAnalyticsEnabled(), c.analytics);
    // The analytics flag must also reach the shared client's collection setting, not only the
    // manager.
    EXPECT_EQ(platform::analytics::AnalyticsClient::shared().isCollectionEnabled(), c.analytics);
    EXPECT_EQ(manager.googleAnalyticServices.get(), c.services);
    EXPECT_EQ(manager.useDefaultClient, c.defaultClient);
  }
}

}  // namespace
}  // namespace tests
