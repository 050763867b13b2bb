#include <gmock/gmock.h>

#include <regex>

#include "app/core/DefaultsKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSettingsScreen = "Tallowmere.SettingsViewController";
constexpr const char* kSignInScreen = "Tallowmere.LoginViewController";

// The program in its terminal front end against the demo server, driven item by item: each step
// waits for what it acts on to be listed, so item numbers are read, never assumed.
class SettingsEndToEndTest : public DemoProgramTest {};

TEST_F(SettingsEndToEndTest, TroubleSigningInSetsTheServiceThenOfflineModeGoesOnAndOff) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  auto server = demo.url("");
  const auto changed = std::regex_replace(server, std::regex("127\\.0\\.0\\.1"), "localhost");

  // The sign-in screen's way to the settings.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Trouble signing in\?\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(kSettingsScreen));
  ASSERT_NO_FATAL_FAILURE(
      walk.act(R"(\n ?(\d+) text field "http://127\.0\.0\.1:\d+/"[^\n]*\n)", "clear"));
  ASSERT_NO_FATAL_FAILURE(walk.act(
      R"(\n ?(\d+) text field, empty, placeholder "Service URL"[^\n]*\n)", "type", " " + changed));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) text field "TALLOW01"[^\n]*\n)", "clear"));
  ASSERT_NO_FATAL_FAILURE(walk.act(
      R"(\n ?(\d+) text field, empty, placeholder "Tenant Code"[^\n]*\n)", "type", " TALLOW01"));
  walk.send("return");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Test Connection\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Ok\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[SAVE\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Confirm Changes"));
  walk.send("snap settings-confirm.png");
  walk.send("alert Yes");

  // Back at the start: the sign-in screen again, now against the saved service.
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(kSignInScreen));
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));

  // Home's menu leads to the settings, whose offline switch goes on.
  ASSERT_NO_FATAL_FAILURE(walk.switchOfflineModeOn(R"(\n ?(\d+) \[<menu>\]\n)"));
  walk.send("snap settings-offline.png");
  // Offline the connection and save buttons go; switching back on the same screen brings them.
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n ?\d+ \[<offline>\]\n)"));
  walk.settle(1);
  const auto offlineSwitchOffline = walk.lastItem(R"(LabelSwitch "Offline Mode": .*)");
  ASSERT_FALSE(offlineSwitchOffline.empty()) << walk.sinceLastCommand();
  walk.send("tap " + offlineSwitchOffline);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n ?\d+ \[Test Connection\]\n)"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  EXPECT_EQ(demo.server().requestsTo("User/TestConnection").size(), 2u) << result.output;
  auto& defaults = platform::UserDefaults::standard();
  defaults.reload();
  EXPECT_EQ(defaults.string(tallowmere::defaults_keys::ServiceUrl), changed);
  EXPECT_FALSE(defaults.boolean(tallowmere::defaults_keys::IsForceOfflineModeActive));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "settings-offline.png"));
}

// Offline, the open banner pushes the lower buttons below the screen: a swipe brings them up.
TEST_F(SettingsEndToEndTest, OfflineTheSettingsScrollToTheButtonsBelowTheBanner) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
  ASSERT_NO_FATAL_FAILURE(walk.switchOfflineModeOn(R"(\n ?(\d+) \[<menu>\]\n)"));
  walk.send("snap settings-offline-top.png");
  walk.send("swipe up");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(Scrolled down\.)"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n ?\d+ \[SAVE\] \(disabled\)\n)"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n ?\d+ \[Reset app\] \(disabled\)\n)"));
  walk.send("snap settings-offline-end.png");
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "settings-offline-end.png"));
}

}  // namespace
}  // namespace tests
