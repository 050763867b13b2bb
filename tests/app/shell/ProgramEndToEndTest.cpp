#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include "app/core/AppManager.h"
#include "app/core/InternetReachability.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The screens the front end printed, one text each: a screen starts at its controller's name.
std::vector<std::string> screensShown(const std::string& output) {
  std::vector<std::string> screens;
  std::size_t at = output.find("Tallowmere.");
  while (at != std::string::npos) {
    const auto next = output.find("\nTallowmere.", at);
    screens.push_back(output.substr(at, next == std::string::npos ? next : next + 1 - at));
    at = next == std::string::npos ? next : next + 1;
  }
  return screens;
}

// The program itself, in its terminal front end with a script, against the demo server.
class ProgramEndToEndTest : public ::testing::Test {
 protected:
  ProgramEndToEndTest() {
    script = home.path() / "walk.txt";
    std::ofstream(script) << "# let start-up finish\nwait 2\nquit\n";
  }

  void SetUp() override {
    // The app sends nothing while the machine has no way out, loopback or not.
    if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
  }

  ProgramRun run() {
    return runProgram({"--home", home.path().string(), "--service-url", demo.server().baseURL(),
                       "--tenant", DemoDevServer::tenantCode(), "--script", script.string(),
                       "--snapshot-dir", (home.path() / "snaps").string()});
  }

  TempHome home;
  DemoDevServer demo;
  std::filesystem::path script;
};

TEST_F(ProgramEndToEndTest, AFreshHomeReachesTheSignInScreen) {
  const auto result = run();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("Tallowmere.LoginViewController"));
  EXPECT_EQ(demo.server().requestsTo("AppConfig/GetAppVersions").size(), 1u);
  EXPECT_TRUE(demo.server().requestsTo("user/ValidateAppUser").empty());
}

TEST_F(ProgramEndToEndTest, AStoredSignInGoesHome) {
  // What an earlier run left: the settings, the session and the keychain item.
  tallowmere::AppManager::shared().resetForTesting();
  tallowmere::setServiceUrl(demo.server().baseURL());
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("ServiceUrl", demo.server().baseURL());
  defaults.setString("TenantCode", DemoDevServer::tenantCode());
  tallowmere::LoginDetails user;
  user.userId = 1001;
  user.userName = "jmorgan";
  user.jwtToken = "from-an-earlier-run";
  tallowmere::AppManager::shared().saveUser(user, "jmorgan",
                                            DemoDevServer::demoPassword("jmorgan"));

  // Home, a snapshot of it, then the menu opened by its button and closed on its backdrop.
  std::ofstream(script) << "wait 2\nsnap home.png\ntap 4\nwait 1\ntap 5\nwait 1\nquit\n";
  const auto result = run();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Tallowmere.LoginViewController")));
  EXPECT_EQ(demo.server().requestsTo("user/ValidateAppUser").size(), 1u);

  const auto screens = screensShown(result.output);
  const auto firstHome = std::find_if(screens.begin(), screens.end(), [](const auto& screen) {
    return screen.starts_with("Tallowmere.ContainerViewController");
  });
  ASSERT_NE(firstHome, screens.end()) << result.output;
  EXPECT_THAT(*firstHome, HasSubstr("100 Minneapolis Branch (SC101)"));
  EXPECT_THAT(*firstHome, HasSubstr("Recent Searches"));
  EXPECT_THAT(*firstHome, HasSubstr(" 4 [<hamburger_icon>]"));
  const auto menu = std::find_if(firstHome, screens.end(), [](const auto& screen) {
    return screen.find("Jamie Morgan (E1001)") != std::string::npos;
  });
  ASSERT_NE(menu, screens.end()) << "the menu opens: " << result.output;
  EXPECT_THAT(*menu, HasSubstr("Manage Offline Data"));
  EXPECT_THAT(screens.back(), Not(HasSubstr("Jamie Morgan"))) << "the backdrop closes it";
  EXPECT_THAT(screens.back(), HasSubstr(" 4 [<hamburger_icon>]"));

  const auto snapshot = home.path() / "snaps" / "home.png";
  ASSERT_TRUE(std::filesystem::exists(snapshot)) << result.output;
  EXPECT_GT(std::filesystem::file_size(snapshot), 1000u);
}

}  // namespace
}  // namespace tests
