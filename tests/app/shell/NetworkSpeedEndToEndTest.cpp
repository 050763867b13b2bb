/*
 * Runs the whole program against a local ndt7 server whose CA certificate is written into the app
 * home and passed on the command line. After sign-in, it walks menu, help and the gauge row,
 * presses GO, and lets the program run until both speeds print. It then quits, expects exit code
 * 0, and searches the joined error log files for the speed test entry.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "devserver/ndt7/NDT7Server.h"
#include "platform/foundation/PrivateFiles.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

using ::testing::HasSubstr;

// What the error logs in the app home hold.
std::string errorLogs(const std::filesystem::path& home) {
  std::string text;
  // Only files whose names start with ErrorLog_ count, since rfind at position 0 is a prefix test;
  // their text is joined in directory iteration order, and an unreadable file adds nothing.
  for (const auto& file : std::filesystem::recursive_directory_iterator(home / "Documents")) {
    if (file.path().filename().string().rfind("ErrorLog_", 0) == 0)
      text += platform::readWholeFile(file.path()).value_or("");
  }
  return text;
}

// The program in its terminal front end against the demo server and the local ndt7 server:
// the help screen's Network Speed Gauge, GO, and a whole test.
class NetworkSpeedEndToEndTest : public DemoProgramTest {
 protected:
  void SetUp() override {
    DemoProgramTest::SetUp();
    // A skipped base setup means there is nothing to run against, so no server is started.
    if (IsSkipped()) return;
    tallowmere::devserver::NDT7ServerOptions options;
    options.duration = std::chrono::milliseconds(1500);
    ndt7 = std::make_unique<tallowmere::devserver::NDT7Server>(options);
    ASSERT_TRUE(ndt7->start()) << ndt7->startError();
    // The certificate is written where caFile points, and the test hands that path to the program
    // with --speed-test-ca-file.
    ASSERT_TRUE(ndt7->writeAuthorityCertificate(caFile()));
  }

  std::filesystem::path caFile() const { return home.path() / "ndt7-ca.pem"; }
  std::unique_ptr<tallowmere::devserver::NDT7Server> ndt7;
};

TEST_F(NetworkSpeedEndToEndTest, HelpOpensTheGaugeWhichMeasuresBothWaysAndLogsTheTest) {
  ProgramSession app(arguments(
      {"--speed-test-locate-url", ndt7->locateURL(), "--speed-test-ca-file", caFile().string()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));

  // Each pattern's group captures the number the front end prints before the element that the
  // action should reach.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[<menu>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \S+ <help>\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Troubleshoot"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("Network Speed Gauge"));
  walk.send("wait 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\| <back>\s+Test Network Speed)"));
  walk.send("snap gauge-go.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[GO\]\n)", "tap"));

  // The app runs only while it waits: until both speeds stand side by side.
  const auto screen = walk.runUntilShown(R"(\n\|\s+\d+\.\d\s+\d+\.\d\s+\|\n)", 40);
  // An empty result means the pattern with both speeds never showed.
  ASSERT_FALSE(screen.empty());
  EXPECT_THAT(screen, HasSubstr("Loopback,ZZ"));
  EXPECT_THAT(screen, HasSubstr("ndt7-local"));
  EXPECT_TRUE(std::regex_search(screen, std::regex(R"(\n ?\d+ \[TEST AGAIN\]\n)")))
      << "the panel takes touches again";
  walk.send("snap gauge-result.png");
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  const auto logs = errorLogs(home.path());
  // The entry has to name ndt7-local, which shows that the run went through the local server.
  EXPECT_THAT(logs, HasSubstr(R"("Description" : "Conducted Speed Test")"));
  EXPECT_THAT(logs, HasSubstr(R"("Line_No" : "275")"));
  EXPECT_THAT(logs, HasSubstr(R"("Server_Address" : "ndt7-local")"));
  // The snap command must have written its image under snaps in the app home.
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "gauge-result.png"));
}

}  // namespace
}  // namespace tests
