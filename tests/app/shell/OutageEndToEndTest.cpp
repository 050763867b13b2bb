// The program in its terminal front end when the demo server stops answering: a search says so,
// and a start-up with the service away says so and keeps the session for a later try.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/UserDefaults.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

constexpr const char* kSearchBy = R"(\n ?(\d+) table, rows 1-4 of 4\n     row \d+ "U" "Unit #")";
constexpr const char* kSearchField = R"(\n ?(\d+) text field[^\n]*"Search"[^\n]*\n)";
constexpr const char* kUnavailable = R"(Tallowmere\+ services are currently)";

using OutageEndToEndTest = DemoProgramTest;

TEST_F(OutageEndToEndTest, WithTheServiceStoppedASearchAndAStartSaySoAndKeepTheSession) {
  {
    ProgramSession app(arguments());
    ASSERT_TRUE(app.started());
    ProgramWalk walk(app);
    ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
    demo.server().stop();
    ASSERT_NO_FATAL_FAILURE(walk.act(kSearchBy, "row", " 1"));
    ASSERT_NO_FATAL_FAILURE(walk.act(kSearchField, "type", " N1002"));
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(kUnavailable));
    walk.settle(1);
    const auto ok = walk.lastItem(R"(\[Ok\])");
    ASSERT_FALSE(ok.empty()) << walk.sinceLastCommand();
    walk.send("snap search-outage.png");
    walk.send("tap " + ok);
    walk.settle(1);
    EXPECT_THAT(walk.lastListing(), ::testing::Not(::testing::ContainsRegex(kUnavailable)));
    EXPECT_THAT(walk.lastListing(), ::testing::HasSubstr("N1002")) << "the typed text stays";
    walk.send("quit");
    const auto result = app.finish();
    EXPECT_EQ(result.exitCode, 0) << result.output;
  }

  // Started again with the service still away: no word of a wrong setup, and a way to try again.
  ProgramSession again(arguments());
  ASSERT_TRUE(again.started());
  ProgramWalk walk(again);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Service Unreachable"));
  walk.settle(1);
  const auto tryAgain = walk.lastItem(R"(\[Try Again\])");
  ASSERT_FALSE(tryAgain.empty()) << walk.sinceLastCommand();
  walk.send("snap start-outage.png");
  walk.send("tap " + tryAgain);
  // The tap takes the pop-up away; the try, refused again, brings it back, maybe before the
  // screen without it was drawn.
  walk.settle(1);
  EXPECT_THAT(walk.lastListing(), ::testing::HasSubstr("Service Unreachable"));
  EXPECT_FALSE(walk.lastItem(R"(\[Try Again\])").empty()) << walk.lastListing();
  walk.send("quit");
  const auto result = again.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("Incorrect Setup")));
  EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("Tallowmere.LoginViewController")))
      << "the session is kept";
  for (const auto* snap : {"search-outage.png", "start-outage.png"}) {
    EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / snap)) << snap;
  }
}

TEST_F(OutageEndToEndTest, APasswordTypedAheadOfTheScreenIsNotRepeatedInTheTranscript) {
  demo.server().stop();
  using namespace std::string_literals;
  // The password split from its item number by a space, a tab, a non-breaking space, an
  // ideographic space, a line separator, and a NUL.
  const std::vector<std::string> lines = {"type 2 jmorgan",
                                          "type 4 Secret-Pass-99",
                                          "type\t4\tSecret-Pass-99",
                                          "type\u00a04\u00a0Secret-Pass-99",
                                          "type 4\u3000Secret-Pass-99",
                                          "type 4\u2028Secret-Pass-99",
                                          "type 4\0Secret-Pass-99"s};
  const auto dots = [](std::size_t count) {
    std::string text;
    for (; count > 0; --count) text += "\u2022";
    return text;
  };
  // A script stops at its first line, which has no field to type into.
  const auto expectMasked = [&](const std::string& transcript) {
    EXPECT_THAT(transcript, ::testing::Not(::testing::HasSubstr("Secret-Pass-99")));
    EXPECT_THAT(transcript, ::testing::Not(::testing::HasSubstr("> type 2 jmorgan")));
    EXPECT_THAT(transcript, ::testing::HasSubstr("> type 2 " + dots(7) + "\n")) << transcript;
  };
  {
    SCOPED_TRACE("piped");
    ProgramSession app(arguments());
    ASSERT_TRUE(app.started());
    ProgramWalk walk(app);
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Service Unreachable"));
    for (const auto& line : lines) walk.send(line);
    const auto transcript = app.finish().output;
    expectMasked(transcript);
    const std::string masked = "> type 4 " + dots(14) + "\n";
    std::size_t echoes = 0;
    for (auto at = transcript.find(masked); at != std::string::npos;
         at = transcript.find(masked, at + 1)) {
      ++echoes;
    }
    EXPECT_EQ(echoes, 5u) << "each line split by white space";
    EXPECT_THAT(transcript, ::testing::HasSubstr("> type 4 " + dots(15) + "\n")) << "the NUL";
  }
  {
    SCOPED_TRACE("--script");
    const auto script = home.path() / "ahead.txt";
    std::ofstream file(script);
    for (const auto& line : lines) file << line << '\n';
    file.close();
    const auto result = runProgram(arguments({"--script", script.string()}));
    expectMasked(result.output);
  }
}

// The service comes back without the session's token (each look-up refused) while the token
// service itself is down: the person hears once that the service can't be reached and keeps the
// session, the company and the service center.
TEST_F(OutageEndToEndTest, ARenewalThatMeetsAnOutageKeepsTheSessionAndSaysSoOnce) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
  auto& server = demo.server();
  for (int i = 0; i < 20; ++i) {
    server.enqueueAnswer("Equipment/FindUnitNumbers",
                         {401, R"({"ErrorDescription":"User is unauthorized."})"});
    server.enqueueAnswer(tallowmere::devserver::DevServer::kTokenPath,
                         {503, R"({"ErrorDescription":"down"})"});
  }
  ASSERT_NO_FATAL_FAILURE(walk.act(kSearchBy, "row", " 1"));
  const auto typedAt = app.output().size();
  ASSERT_NO_FATAL_FAILURE(walk.act(kSearchField, "type", " N1002"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(kUnavailable));
  walk.settle(2);
  const auto ok = walk.lastItem(R"(\[Ok\])");
  ASSERT_FALSE(ok.empty()) << walk.sinceLastCommand();
  walk.send("tap " + ok);
  walk.settle(2);
  EXPECT_THAT(walk.lastListing(), ::testing::Not(::testing::ContainsRegex(kUnavailable)))
      << "told once";
  EXPECT_THAT(walk.lastListing(), ::testing::HasSubstr("N1002"));
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const auto afterTyping = result.output.substr(typedAt);
  EXPECT_THAT(afterTyping, ::testing::Not(::testing::HasSubstr("Session Ended")));
  EXPECT_THAT(afterTyping, ::testing::Not(::testing::HasSubstr("Tallowmere.LoginViewController")));
  EXPECT_FALSE(server.requestsTo(tallowmere::devserver::DevServer::kTokenPath).empty());

  auto& defaults = platform::UserDefaults::standard();
  defaults.reload();
  EXPECT_TRUE(defaults.holdsInteger("UserId"));
  for (const char* key : {"UserName", "DefaultCompany", "DefaultServiceCenter"}) {
    EXPECT_FALSE(defaults.string(key).value_or("").empty()) << key;
  }
}

}  // namespace
}  // namespace tests
