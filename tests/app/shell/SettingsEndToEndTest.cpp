#include <gmock/gmock.h>

#include <regex>

#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSettingsScreen = "Tallowmere.SettingsViewController";
constexpr const char* kSignInScreen = "Tallowmere.LoginViewController";
constexpr const char* kHomeScreen = "Tallowmere.ContainerViewController";

// The program in its terminal front end against the demo server, driven item by item: each step
// waits for what it acts on to be listed, so item numbers are read, never assumed.
class SettingsEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
  }

  std::vector<std::string> arguments() const {
    return {"--home",         home.path().string(),
            "--service-url",  demo.url(""),
            "--tenant",       DemoDevServer::tenantCode(),
            "--snapshot-dir", (home.path() / "snaps").string()};
  }

  // Waits until `pattern` (whose first group is an item number) shows after the last command,
  // then sends `command` followed by that number and `rest`.
  void act(ProgramSession& app, const std::string& pattern, const std::string& command,
           const std::string& rest = "") {
    const auto found = app.waitFor(std::regex(pattern), from);
    ASSERT_TRUE(found) << "waiting for " << pattern << "\n" << app.output().substr(from);
    send(app, command + " " + (*found)[1] + rest);
  }
  void waitToSee(ProgramSession& app, const std::string& pattern) {
    ASSERT_TRUE(app.waitFor(std::regex(pattern), from)) << "waiting for " << pattern << "\n"
                                                        << app.output().substr(from);
  }
  void send(ProgramSession& app, const std::string& line) {
    from = app.output().size();
    app.send(line);
  }
  // The number of the last item of the listing shown last whose text matches `pattern`.
  std::string lastItem(ProgramSession& app, const std::string& pattern) const {
    const auto& output = app.output();
    const auto screen = output.rfind("\nTallowmere.");
    std::string listing = output.substr(screen == std::string::npos ? 0 : screen);
    std::string number;
    const std::regex item("\n ?(\\d+) " + pattern + "\n");
    for (std::sregex_iterator at(listing.begin(), listing.end(), item), end; at != end; ++at) {
      number = (*at)[1];
    }
    return number;
  }

  TempHome home;
  DemoDevServer demo;
  std::size_t from = 0;
};

TEST_F(SettingsEndToEndTest, TroubleSigningInSetsTheServiceThenOfflineModeGoesOnAndOff) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  auto server = demo.url("");
  const auto changed = std::regex_replace(server, std::regex("127\\.0\\.0\\.1"), "localhost");

  // The sign-in screen's way to the settings.
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[Trouble signing in\?\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, kSettingsScreen));
  ASSERT_NO_FATAL_FAILURE(
      act(app, R"(\n ?(\d+) text field "http://127\.0\.0\.1:\d+/"[^\n]*\n)", "clear"));
  ASSERT_NO_FATAL_FAILURE(act(app,
                              R"(\n ?(\d+) text field, empty, placeholder "Service URL"[^\n]*\n)",
                              "type", " " + changed));
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) text field "TALLOW01"[^\n]*\n)", "clear"));
  ASSERT_NO_FATAL_FAILURE(act(app,
                              R"(\n ?(\d+) text field, empty, placeholder "Tenant Code"[^\n]*\n)",
                              "type", " TALLOW01"));
  send(app, "return");
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[Test Connection\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[Ok\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[SAVE\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, "Confirm Changes"));
  send(app, "snap settings-confirm.png");
  send(app, "alert Yes");

  // Back at the start: the sign-in screen again, now against the saved service.
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, kSignInScreen));
  // The sign-in screen's items as the README numbers them.
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"( 6 \[SIGN IN\]\n)"));
  send(app, "type 2 jmorgan");
  send(app, "type 4 " + DemoDevServer::demoPassword("jmorgan"));
  send(app, "tap 6");
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, kHomeScreen));

  // Home's menu leads to the settings, whose offline switch goes on.
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[<menu>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \S+ <settings>\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, "Miscellaneous Settings"));
  // The menu slides away meanwhile, which numbers the items anew: read them once it has gone.
  send(app, "wait 2");
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"(> wait 2\n)"));
  send(app, "wait 1");
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"(> wait 1\n)"));
  const auto offlineSwitch = lastItem(app, "LabelSwitch.*");
  ASSERT_FALSE(offlineSwitch.empty()) << app.output().substr(from);
  send(app, "tap " + offlineSwitch);
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[(?:YES|Yes)\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, "Offline Mode is Activated"));
  send(app, "snap settings-offline.png");
  // Offline the connection and save buttons go; switching back on the same screen brings them.
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"(\n ?\d+ \[<offline>\]\n)"));
  const auto offlineSwitchOffline = lastItem(app, "LabelSwitch.*");
  ASSERT_FALSE(offlineSwitchOffline.empty()) << app.output().substr(from);
  send(app, "tap " + offlineSwitchOffline);
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"(\n ?\d+ \[Test Connection\]\n)"));
  send(app, "quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  EXPECT_EQ(demo.server().requestsTo("User/TestConnection").size(), 2u) << result.output;
  auto& defaults = platform::UserDefaults::standard();
  defaults.reload();
  EXPECT_EQ(defaults.string(tallowmere::defaults_keys::ServiceUrl), changed);
  EXPECT_FALSE(defaults.boolean(tallowmere::defaults_keys::IsForceOfflineModeActive));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "settings-offline.png"));
}

}  // namespace
}  // namespace tests
