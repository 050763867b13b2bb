#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "app/core/InternetReachability.h"
#include "devserver/ndt7/NDT7Server.h"
#include "platform/foundation/PrivateFiles.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using ::testing::HasSubstr;

constexpr const char* kHomeScreen = "Tallowmere.ContainerViewController";

// What the error logs in the app home hold.
std::string errorLogs(const std::filesystem::path& home) {
  std::string text;
  for (const auto& file : std::filesystem::recursive_directory_iterator(home / "Documents")) {
    if (file.path().filename().string().rfind("ErrorLog_", 0) == 0)
      text += platform::readWholeFile(file.path()).value_or("");
  }
  return text;
}

// The program in its terminal front end against the demo server and the local ndt7 server:
// the help screen's Network Speed Gauge, GO, and a whole test.
class NetworkSpeedEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
    tallowmere::devserver::NDT7ServerOptions options;
    options.duration = std::chrono::milliseconds(1500);
    ndt7 = std::make_unique<tallowmere::devserver::NDT7Server>(options);
    ASSERT_TRUE(ndt7->start()) << ndt7->startError();
    ASSERT_TRUE(ndt7->writeAuthorityCertificate(caFile()));
  }

  std::filesystem::path caFile() const { return home.path() / "ndt7-ca.pem"; }
  std::vector<std::string> arguments() const {
    return {"--home",
            home.path().string(),
            "--service-url",
            demo.url(""),
            "--tenant",
            DemoDevServer::tenantCode(),
            "--snapshot-dir",
            (home.path() / "snaps").string(),
            "--speed-test-locate-url",
            ndt7->locateURL(),
            "--speed-test-ca-file",
            caFile().string()};
  }

  TempHome home;
  DemoDevServer demo;
  std::unique_ptr<tallowmere::devserver::NDT7Server> ndt7;
};

TEST_F(NetworkSpeedEndToEndTest, HelpOpensTheGaugeWhichMeasuresBothWaysAndLogsTheTest) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"( 6 \[SIGN IN\]\n)"));
  walk.send("type 2 jmorgan");
  walk.send("type 4 " + DemoDevServer::demoPassword("jmorgan"));
  walk.send("tap 6");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(kHomeScreen));

  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[<menu>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \S+ <help>\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Troubleshoot"));
  const auto row = app.waitFor(
      std::regex(R"(\n ?(\d+) table, rows 1-\d+ of \d+\n(?:     row \d+ "[^\n]*\n)*     row )"
                 R"((\d+) "Network Speed Gauge")"),
      app.output().size() - walk.sinceLastCommand().size());
  ASSERT_TRUE(row) << walk.sinceLastCommand();
  walk.send("row " + (*row)[1] + " " + (*row)[2]);
  walk.send("wait 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\| <back>\s+Test Network Speed)"));
  walk.send("snap gauge-go.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[GO\]\n)", "tap"));

  // The app runs only while it waits: wait until both speeds stand side by side.
  const std::regex bothSpeeds(R"(\n\|\s+(\d+\.\d)\s+(\d+\.\d)\s+\|\n)");
  std::string screen;
  for (int turn = 0; turn < 20; ++turn) {
    walk.send("wait 2");
    walk.send("wait 0");
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(> wait 0\n)"));
    screen = app.output().substr(app.output().rfind("> wait 2\n"));
    if (std::regex_search(screen, bothSpeeds)) break;
  }
  ASSERT_TRUE(std::regex_search(screen, bothSpeeds)) << screen;
  EXPECT_THAT(screen, HasSubstr("Loopback,ZZ"));
  EXPECT_THAT(screen, HasSubstr("ndt7-local"));
  EXPECT_THAT(screen, HasSubstr("[TEST AGAIN]"));
  walk.send("snap gauge-result.png");
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  const auto logs = errorLogs(home.path());
  EXPECT_THAT(logs, HasSubstr(R"("Description" : "Conducted Speed Test")"));
  EXPECT_THAT(logs, HasSubstr(R"("Line_No" : "275")"));
  EXPECT_THAT(logs, HasSubstr(R"("Server_Address" : "ndt7-local")"));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "gauge-result.png"));
}

}  // namespace
}  // namespace tests
