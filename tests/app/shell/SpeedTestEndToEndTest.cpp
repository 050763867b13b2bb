#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "app/core/InternetReachability.h"
#include "devserver/ndt7/NDT7Server.h"
#include "platform/foundation/AppHome.h"
#include "platform/mail/MFMailComposeViewController.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/MailReader.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"
#include "tests/support/TempHome.h"
#include "tests/support/ZipReader.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one file of `folder` whose name starts with `prefix`; empty when there is not exactly one.
fs::path onlyFileStarting(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& file : filesIn(folder)) {
    if (file.filename().string().starts_with(prefix)) found.push_back(file);
  }
  return found.size() == 1 ? found[0] : fs::path();
}

// A way to the speed test from home's side menu, for a demo user whose role shows it.
struct Route {
  const char* name;
  const char* user;
  // Items to tap, as patterns of their listing, then the row that opens the speed test.
  std::vector<std::string> taps;
  std::string row;
  // What the screen below the speed test shows, once the sent report has taken it away.
  std::string below;
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

const Route kRoutes[] = {
    {"CollectLogs", "pkowalski", {R"(\[<menu>\])"}, "Collect Logs", "Recent Searches"},
    {"Help",
     "jmorgan",
     {R"(\[<menu>\])", "UIImageView <help>"},
     "Test Network Speed",
     "Troubleshoot"},
};

// The program in its terminal front end against the demo server and a local ndt7 server: the
// speed test opened from the side menu runs, shows its figures and sends its report by mail.
class SpeedTestEndToEndTest : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    // Without a default route the speed test refuses to start.
    if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
    ASSERT_TRUE(ndt7.start()) << ndt7.startError();
    ASSERT_TRUE(ndt7.writeAuthorityCertificate(authority));
  }

  std::vector<std::string> arguments() const {
    auto arguments = demo.programArguments(home.path());
    arguments.insert(arguments.end(), {"--speed-test-locate-url", ndt7.locateURL(),
                                       "--speed-test-ca-file", authority.string()});
    return arguments;
  }

  static tallowmere::devserver::NDT7ServerOptions shortSubtests() {
    tallowmere::devserver::NDT7ServerOptions options;
    options.duration = std::chrono::milliseconds(2000);
    return options;
  }

  TempHome home;
  DemoDevServer demo;
  tallowmere::devserver::NDT7Server ndt7{shortSubtests()};
  fs::path authority = home.path() / "ndt7-authority.pem";
};

TEST_P(SpeedTestEndToEndTest, RunsShowsTheFiguresAndMailsTheReportToTheOutbox) {
  const Route& route = GetParam();
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn(route.user));
  for (const auto& item : route.taps) {
    ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) )" + item + "\n", "tap"));
  }
  ASSERT_NO_FATAL_FAILURE(walk.pickRow(route.row));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(Test Network Speed[\s\S]*\[CANCEL TEST\])"));

  // The run against the local server, then the figures and the results panel.
  const auto shown = walk.runUntilShown(R"(Test Completed![\s\S]*\n ?\d+ \[SEND REPORT)", 60);
  ASSERT_FALSE(shown.empty());
  // The screen that says so.
  const auto panel = shown.substr(shown.rfind("\nTallowmere.", shown.rfind("Test Completed!")));
  std::smatch figures;
  ASSERT_TRUE(
      std::regex_search(panel, figures, std::regex(R"(\n\|\s+(\d+\.\d)\s+(\d+\.\d)\s+\|\n)")))
      << panel;
  const std::string download = figures[1];
  const std::string upload = figures[2];
  EXPECT_THAT(panel, Not(HasSubstr("Failed")));
  walk.send("snap " + (home.path() / "speed-test.png").string());
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Saved "));

  // The report goes by mail: the composer, then Send.
  const auto sendReport = walk.lastItem(R"(\[SEND REPORT[^\]\n]*\])");
  ASSERT_FALSE(sendReport.empty()) << panel;
  walk.send("tap " + sendReport);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("MFMailComposeViewController"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Send\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Diagnostics sent successfully"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Ok\]\n)", "tap"));
  // One screen, with nothing over its menu button.
  ASSERT_NO_FATAL_FAILURE(
      walk.waitToSee(route.below + R"((?:(?!\nTallowmere\.)[\s\S])*)" + R"(\n ?\d+ \[<menu>\]\n)"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  // Both subtests ran against the local server, and the service was checked once.
  std::vector<std::string> targets;
  for (const auto& request : ndt7.upgradeRequests()) targets.push_back(request.target);
  EXPECT_THAT(targets, ::testing::Contains(HasSubstr("/ndt/v7/download")));
  EXPECT_THAT(targets, ::testing::Contains(HasSubstr("/ndt/v7/upload")));
  EXPECT_EQ(demo.server().requestsTo("VarnholtAPI/api/Connection/Test").size(), 1u);

  // "NetworkLog" holds the run with the figures shown, and the service check.
  const auto logs = platform::AppHome::shared().documents() / "Logs";
  const auto networkLog = onlyFileStarting(logs, "NetworkLog_");
  ASSERT_FALSE(networkLog.empty()) << "in " << logs;
  const auto logged = contentsOf(networkLog);
  EXPECT_THAT(logged, HasSubstr("Description : Conducted Speed Test\n"));
  EXPECT_THAT(logged, HasSubstr("Download_Speed : " + download + " Mbps\n"));
  EXPECT_THAT(logged, HasSubstr("Upload_Speed : " + upload + " Mbps\n"));
  EXPECT_THAT(logged, HasSubstr("ISP Server_Address : ndt7-local\n"));
  EXPECT_THAT(logged, HasSubstr("ResponseMessage : Status Code: 200\n"));
  EXPECT_LT(logged.find("ISP speed test : "), logged.find("Mobile Execution API Details : "));

  // One mail in the outbox, whose logs archive carries that entry.
  const auto outbox = filesIn(platform::mail::MFMailComposeViewController::outboxFolder());
  ASSERT_EQ(outbox.size(), 1u);
  const auto mail = readMail(outbox[0]);
  ASSERT_TRUE(mail);
  EXPECT_THAT(mail->subject, HasSubstr(route.user));
  ASSERT_GE(mail->parts.size(), 2u);
  const ReadPart& archive = mail->parts[1];
  EXPECT_EQ(archive.fileName, "Tallowmere+_Diagnostics.zip");
  const auto entries = readZip(std::span(
      reinterpret_cast<const std::uint8_t*>(archive.content.data()), archive.content.size()));
  ASSERT_TRUE(entries);
  const auto sent = entries->find("Logs/" + networkLog.filename().string());
  ASSERT_NE(sent, entries->end());
  EXPECT_THAT(sent->second, HasSubstr("Download_Speed : " + download + " Mbps\n"));
  EXPECT_THAT(sent->second, HasSubstr("Upload_Speed : " + upload + " Mbps\n"));
  EXPECT_TRUE(fs::exists(home.path() / "speed-test.png"));
}

INSTANTIATE_TEST_SUITE_P(SideMenu, SpeedTestEndToEndTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
