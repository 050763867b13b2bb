/*
 * Tests AnalyticsService on the shared app-state fixture, whose recorded events show what reaches
 * the analytics client. The manager's services switch decides whether an action event, a screen
 * view, or both go out. Common parameters are gathered from the signed-in user, the tenant code,
 * the company and stored defaults. applyAnalyticsConfiguration reads configuration entries to set
 * both the collection switch and the services value. The table-driven cases use SCOPED_TRACE so
 * that a failure names its case, and each case resets the state it reads before it acts.
 */
#include "app/core/AnalyticsService.h"
#include "app/ui/AppWideValues.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using tallowmere::AnalyticsService;
using tallowmere::ConfigurationEntry;
using Names = std::vector<std::string>;

class AnalyticsServiceTest : public tests::AppStateTest {
 protected:
  AnalyticsService& service = AnalyticsService::shared();
};

TEST_F(AnalyticsServiceTest, TrafficFollowsTheServicesSwitch) {
  struct Case {
    std::string services;
    Names event;       // from logEvent("SignInClick", "Login")
    Names screenView;  // from logScreenView("Home")
  };
  // The switch ignores case. Anything other than both, event or screen sends nothing, including
  // the near miss events. With event, a screen view goes out only as HomeView; with screen, the
  // action event is dropped and only screen_view is sent.
  const std::vector<Case> cases = {
      {"both", {"SignInClick"}, {"screen_view", "HomeView"}},
      {"BoTh", {"SignInClick"}, {"screen_view", "HomeView"}},
      {"event", {"SignInClick"}, {"HomeView"}},
      {"EVENT", {"SignInClick"}, {"HomeView"}},
      {"screen", {}, {"screen_view"}},
      {"none", {}, {}},
      {"", {}, {}},
      {"events", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.services);
    manager.googleAnalyticServices.set(c.services);
    // Cleared before each call so that each expectation sees only that call's events.
    events.clear();
    service.logEvent("SignInClick", "Login");
    EXPECT_EQ(eventNames(), c.event);
    events.clear();
    service.logScreenView("Home");
    EXPECT_EQ(eventNames(), c.screenView);
  }
}

TEST_F(AnalyticsServiceTest, ScreenParametersNameTheScreen) {
  manager.googleAnalyticServices.set("event");
  service.logScreenView("Home");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "HomeView");
  // The HomeView event carries the bare screen name under all three keys.
  for (const char* key : {"screen_name", "screen_class", "app_page_title"})
    EXPECT_EQ(events[0].parameters[key], "Home") << key;
}

TEST_F(AnalyticsServiceTest, CommonParametersWithNothingKnown) {
  const auto parameters = service.commonParameters();
  // With no user, settings or defaults, the text fields come back empty, and language and company
  // fall back to N/A.
  EXPECT_EQ(parameters, (nlohmann::json{{"employee_id", ""},
                                        {"app_user_language", "N/A"},
                                        {"customer_code", ""},
                                        {"company", "N/A"},
                                        {"app_version", ""},
                                        {"env_code", ""}}));
}

TEST_F(AnalyticsServiceTest, CommonParametersFollowTheUserAndTheSettings) {
  manager.saveUser(tests::sampleUser(), std::nullopt, "");
  manager.company.set("C100");
  tallowmere::setTenantCode("ACME");
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("ADEnvironment", "qa");
  defaults.setString("ADversionCode", "v2.4-rc");
  defaults.setInteger("Culture", 7);  // sent in whatever type it was stored

  const auto parameters = service.commonParameters();
  EXPECT_EQ(parameters["employee_id"], "EMP-17");
  // The value is the Culture default just stored, kept as the number 7, not the user record's
  // en-US.
  EXPECT_EQ(parameters["app_user_language"], 7);
  EXPECT_EQ(parameters["customer_code"], "ACME");
  EXPECT_EQ(parameters["company"], "C100");
  // Version and environment codes are upper-cased (v2.4-rc becomes V2.4-RC, qa becomes QA), while
  // the tenant code and company pass through unchanged.
  EXPECT_EQ(parameters["app_version"], "V2.4-RC");
  EXPECT_EQ(parameters["env_code"], "QA");

  manager.clearUserSession();
  EXPECT_EQ(service.commonParameters()["employee_id"], "EMP-17")
      << "the employee code outlives sign-out";
}

TEST_F(AnalyticsServiceTest, ConfigurationRuleForTheSwitches) {
  struct Case {
    const char* name;
    std::vector<ConfigurationEntry> entries;
    bool enabledBefore, enabledAfter;
    std::string services;
  };
  // Collection is turned off only by the exact text false; any other given value, including False,
  // 0 or empty, turns it on, and an entry without a value leaves it as it was. For the services
  // key only the first matching entry counts: when that entry has no value, the services stay at
  // both. Keys must match in full.
  const std::vector<Case> cases = {
      {"exactly false", {{"IsGoogleAnalytics", "false"}}, true, false, "both"},
      {"capital False", {{"IsGoogleAnalytics", "False"}}, false, true, "both"},
      {"digit zero", {{"IsGoogleAnalytics", "0"}}, false, true, "both"},
      {"empty", {{"IsGoogleAnalytics", ""}}, false, true, "both"},
      {"no value leaves it", {{"IsGoogleAnalytics", std::nullopt}}, false, false, "both"},
      {"first services entry wins",
       {{"GoogleAnalyticServices", "screen"}, {"GoogleAnalyticServices", "event"}},
       true,
       true,
       "screen"},
      {"first key entry decides even without a value",
       {{"GoogleAnalyticServices", std::nullopt}, {"GoogleAnalyticServices", "event"}},
       true,
       true,
       "both"},
      {"other keys change nothing", {{"IsGoogleAnalyticsX", "false"}}, true, true, "both"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager.setAnalyticsEnabled(c.enabledBefore);
    // Both switches are set before each case so that no result carries over from the previous
    // case.
    manager.googleAnalyticServices.set("both");
    manager.applyAnalyticsConfiguration(c.entries);
    EXPECT_EQ(manager.isAnalyticsEnabled(), c.enabledAfter);
    // The manager's switch and the client's collection switch must agree after each configuration.
    EXPECT_EQ(platform::analytics::AnalyticsClient::shared().isCollectionEnabled(), c.enabledAfter);
    EXPECT_EQ(manager.googleAnalyticServices.get(), c.services);
  }
}

TEST_F(AnalyticsServiceTest, WithCollectionOffEventsStillReachTheClientButAreNotCollected) {
  // Turning collection off does not stop logging: the event still reaches the client and its
  // observer, but nothing is collected until collection is turned back on.
  manager.applyAnalyticsConfiguration({{"IsGoogleAnalytics", "false"}});
  service.logEvent("SignInClick", "Login");
  EXPECT_EQ(eventNames(), Names{"SignInClick"});
  EXPECT_TRUE(platform::analytics::AnalyticsClient::shared().collectedEvents().empty());

  manager.applyAnalyticsConfiguration({{"IsGoogleAnalytics", "true"}});
  service.logEvent("SignInClick", "Login");
  EXPECT_EQ(platform::analytics::AnalyticsClient::shared().collectedEvents().size(), 1u);
}

TEST_F(AnalyticsServiceTest, ConfigurationLookUps) {
  const std::vector<ConfigurationEntry> entries = {{"SOCreationConfirm", "true"},
                                                   {"RentReadyUpdateActivity", "12"},
                                                   {"SOCreationConfirm", "x"},
                                                   {std::nullopt, "true"},
                                                   {"socreationconfirm", "true"}};
  // The lookup keeps every entry whose key matches exactly, with case counting, in input order,
  // and it skips entries that have no key.
  const auto found = tallowmere::AppManager::configurationEntries(entries, "SOCreationConfirm");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].value, "true");
  EXPECT_EQ(found[1].value, "x");

  const std::vector<std::pair<std::string, std::optional<bool>>> flags = {{"true", true},
                                                                          {"false", false},
                                                                          {"True", std::nullopt},
                                                                          {"1", std::nullopt},
                                                                          {"", std::nullopt}};
  // Only lower-case true and false give a flag; any other text, including True, 1 or empty, gives
  // no value.
  for (const auto& [text, flag] : flags)
    EXPECT_EQ(tallowmere::AppManager::configurationFlag(text), flag) << text;
}

}  // namespace
