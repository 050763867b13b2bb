/*
 * Checks how a server procedure builds and sends its request: the JSON body POSTed to the trimmed
 * service URL plus path, the Authorization header driven by setHeader and the stored bearer token,
 * requests that cannot be built, a procedure with nothing to send, and the offline path. Each case
 * makes a procedure with a CallbackRecorder and runs it to the end on its own queue. It then
 * compares what the development server or a raw socket received with what the callback, the
 * procedure's error and the journey lines show.
 */
#include <cmath>
#include <limits>

#include "app/core/BearerToken.h"
#include "app/core/InternetReachability.h"
#include "app/ui/AppWideValues.h"
#include "platform/operations/ProcedureQueue.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using tallowmere::BearerToken;

// Text the offline path hands to the callback under "error" and appends to its journey line; both
// comparisons need it exactly.
constexpr const char* kNoInternet =
    "You appear to be offline. Please connect to the internet and try again or please make sure "
    "that your app is in online mode.";

TEST_F(ProcedureTest, PostsTheBodyAsJsonToTheTrimmedServiceUrlAndPath) {
  // White space and line breaks around the URL, Unicode ones included.
  const std::pair<std::string, std::string> paddings[] = {
      {" \t", " \n"},
      {"\u00A0", "\u00A0"},
      {"\u3000\u2028", "\r\n\u2029"},
      {"\u0085", "\u202F\u205F\u2003"},
  };
  const json body{{"UnitNo", "U 1/2"}, {"Company", "C100"}, {"IsAzureAD", true}};
  // The server keeps every request across rows, so the list for Test/plain grows by one per row
  // and its last entry is this row's.
  std::size_t expected = 0;
  for (const auto& [before, after] : paddings) {
    SCOPED_TRACE(before + "|" + after);
    tallowmere::setServiceUrl(before + devServer.baseURL() + after);
    CallbackRecorder recorder;
    auto procedure = makeProcedure(kPlainCall, body, recorder.callback());
    // Scripted before the run, so the single request gets a 200 with an empty object.
    server().enqueueAnswer("Test/plain", {200, "{}"});

    ASSERT_TRUE(runToEnd(procedure));

    const auto sent = server().requestsTo("Test/plain");
    ASSERT_EQ(sent.size(), ++expected);
    EXPECT_EQ(sent.back().method, "POST");
    // Compares parsed JSON, so only the values count, not key order or how the text was escaped.
    EXPECT_EQ(sent.back().json, body);
    EXPECT_EQ(sent.back().header("Content-Type"), "application/json");
    EXPECT_EQ(sent.back().header("Accept"), "application/json");
  }
  // Nothing went to any other path, such as one built from the untrimmed URL.
  EXPECT_EQ(server().requests().size(), expected);
}

TEST_F(ProcedureTest, BearerHeaderFollowsTheFlagAndTheStoredToken) {
  struct Case {
    const char* name;
    bool setHeader;
    std::optional<std::string> token;
    std::optional<std::string> authorization;
  };
  // Only the flag together with a stored token yields the header; a token alone adds none. The
  // flag without a token is checked in the next test, where the raw bytes show what is sent.
  const std::vector<Case> cases = {
      {"flag and token", true, "tok.123", "Bearer tok.123"},
      {"token without the flag", false, "tok.123", std::nullopt},
      {"neither", false, std::nullopt, std::nullopt},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The token store outlives each row, so every row sets or clears it before making its
    // procedure.
    if (row.token) {
      BearerToken::write(*row.token);
    } else {
      BearerToken::remove();
    }
    CallbackRecorder recorder;
    auto procedure = makeProcedure(kPlainCall, json::object(), recorder.callback());
    // Set between making and running; the header is decided when the run builds the request.
    procedure->setHeader = row.setHeader;
    server().enqueueAnswer("Test/plain", {200, "{}"});

    ASSERT_TRUE(runToEnd(procedure));

    const auto sent = server().requestsTo("Test/plain");
    ASSERT_FALSE(sent.empty());
    // header() gives an optional; nullopt means the header was absent altogether.
    EXPECT_EQ(sent.back().header("Authorization"), row.authorization);
  }
}

TEST_F(ProcedureTest, FlagWithoutATokenSendsTheWordAndOneBlank) {
  BearerToken::remove();
  // A raw socket keeps the request text exactly as sent, so the blank after "Bearer" and the CRLFs
  // around the line can be seen; closing without an answer is enough, since only the sent bytes
  // matter.
  RawSocketServer raw(RawSocketServer::Fault::closeWithoutAnswer);
  tallowmere::setServiceUrl(raw.url());
  CallbackRecorder recorder;
  auto procedure = makeProcedure(kPlainCall, json::object(), recorder.callback());
  procedure->setHeader = true;

  ASSERT_TRUE(runToEnd(procedure));

  ASSERT_EQ(raw.requests().size(), 1u);
  EXPECT_NE(raw.requests()[0].find("\r\nAuthorization: Bearer \r\n"), std::string::npos)
      << raw.requests()[0];
}

TEST_F(ProcedureTest, RequestsThatCannotBeBuiltAnswerStatusZeroAndSendNothing) {
  struct Case {
    const char* name;
    std::string serviceUrl;
    json body;
  };
  // Every row fails before anything is sent: an empty or malformed service URL, a scheme other
  // than http, or a body JSON cannot carry (bytes that are not UTF-8, an infinite double).
  const std::vector<Case> cases = {
      {"no service url", "", json::object()},
      {"blank inside the url", "http://127.0.0.1:1/api v1/", json::object()},
      {"not http", "file:///tmp/", json::object()},
      {"text that is no utf-8", devServer.baseURL(), json{{"UnitNo", "\xff\xfe"}}},
      {"number that is not finite", devServer.baseURL(),
       json{{"Count", std::numeric_limits<double>::infinity()}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    tallowmere::setServiceUrl(row.serviceUrl);
    CallbackRecorder recorder;
    auto procedure = makeProcedure(kPlainCall, row.body, recorder.callback());

    ASSERT_TRUE(runToEnd(procedure));

    ASSERT_EQ(recorder.calls().size(), 1u);
    // The callback still comes exactly once, with a generic description and status 0, while the
    // procedure's own error stays empty.
    EXPECT_EQ(recorder.calls()[0].value, json({{"ErrorDescription", "Something went wrong."}}));
    EXPECT_EQ(recorder.calls()[0].status, 0);
    EXPECT_EQ(procedure->error(), std::nullopt);
    // The session is released after the callback, so the check polls instead of testing once.
    EXPECT_TRUE(eventually([&] { return procedure->backgroundSession() == nullptr; }));
    // The error text after "with error " is empty here.
    EXPECT_EQ(journeyTexts().back(), "API Failed: Plain Test with error ");
  }
  // Not even the rows with a valid URL reached the server.
  EXPECT_TRUE(server().requests().empty());
}

// A base procedure asks for nothing to send.
class SilentProcedure final : public tallowmere::URLSessionProcedure {
 public:
  SilentProcedure() : URLSessionProcedure("SilentProcedure") {}
  // Each handler only counts, so the test can see that neither ran.
  void handleJSONResponse(const json&, int) override { ++handled; }
  void handleJsonErrorResponse(const json&, int) override { ++handled; }
  // Atomic because the handlers would run off the test thread.
  std::atomic<int> handled = 0;
};

TEST_F(ProcedureTest, NoRequestFinishesWithoutAHandler) {
  auto procedure = std::make_shared<SilentProcedure>();
  auto finished = std::make_shared<Signal>();
  // The observer only raises the signal; the test thread waits on it.
  procedure->addFinishObserver([finished](const auto&) { finished->raise(); });
  platform::operations::ProcedureQueue queue;
  queue.add(procedure);

  ASSERT_TRUE(finished->wait());
  // Finishing with nothing to send calls no handler and sets no error.
  EXPECT_EQ(procedure->handled, 0);
  EXPECT_EQ(procedure->error(), std::nullopt);
  EXPECT_TRUE(eventually([&] { return procedure->backgroundSession() == nullptr; }));
}

TEST_F(ProcedureTest, OfflineAnswersAt503WithoutSendingOrAlerting) {
  struct Case {
    const char* name;
    tallowmere::InternetReachability::Probe probe;
  };
  // All three probe answers count as offline: not reachable, unknown, and no monitor at all (an
  // empty optional).
  const std::vector<Case> cases = {
      {"not reachable", [] { return platform::net::ReachabilityStatus::notReachable; }},
      {"status unknown", [] { return platform::net::ReachabilityStatus::unknown; }},
      {"no monitor", [] { return std::optional<platform::net::ReachabilityStatus>(); }},
  };
  // Signed in so the protected call has a token to send; it is still never sent.
  signIn();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    tallowmere::InternetReachability::setProbeForTesting(row.probe);
    CallbackRecorder recorder;
    auto procedure = makeProcedure(kProtectedCall, json::object(), recorder.callback());
    procedure->setHeader = true;

    ASSERT_TRUE(runToEnd(procedure));

    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].value, json({{"error", kNoInternet}}));
    // This 503 is produced by the procedure itself, not by any server.
    EXPECT_EQ(recorder.calls()[0].status, 503);
    EXPECT_EQ(procedure->error(), std::nullopt);
    EXPECT_EQ(journeyTexts().back(),
              std::string("API Failed: Protected Test with error ") + kNoInternet);
  }
  EXPECT_TRUE(server().requests().empty());
  // With no screen shown, an outage that asks for the alert leaves serviceDownMessageDisplayed set
  // (see the alert tests), so false after a second shows the offline answer asked for none.
  platform::ui::testing::advance(1.0);
  EXPECT_FALSE(manager.serviceDownMessageDisplayed);
}

}  // namespace
}  // namespace tests
