#include <gmock/gmock.h>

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
                       "--tenant", DemoDevServer::tenantCode(), "--script", script.string()});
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

  const auto result = run();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("Tallowmere.ContainerViewController"));
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Tallowmere.LoginViewController")));
  EXPECT_EQ(demo.server().requestsTo("user/ValidateAppUser").size(), 1u);
}

}  // namespace
}  // namespace tests
