/*
 * Exercises what a protected call does when it is refused with a 401: it asks the token path for a
 * new bearer, stores it and runs the same request again, and only the final answer reaches its
 * callback. Each test scripts answers per path on the dev server, starts a call through startCall
 * and waits on a CallbackRecorder. It then inspects the requests the server saw, the stored
 * BearerToken, the sign-in state, the journey lines and any alert or popup on screen. A refused
 * renewal signs out through the main queue, an unusable or missing renewal answer is treated as an
 * outage that keeps the session, and a refusal of the re-run is reported as it is.
 */
#include "app/core/BearerToken.h"
#include "app/core/InternetReachability.h"
#include "app/procedures/GenerateJWTTokenAPIProcedure.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/SubmitFailureView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using tallowmere::BearerToken;
using tallowmere::devserver::DevServer;
using tallowmere::devserver::ScriptedAnswer;

// Taken from the dev server itself, so the token requests counted here are the ones the server
// answers on its own token path.
const std::string kTokenPath(DevServer::kTokenPath);
const std::string kCallPath = "Test/protected";
// The scripted 401 used for either path; its ErrorDescription is what a caller receives as the
// error text when a re-run is refused.
const ScriptedAnswer kRefused{401, R"({"ErrorDescription":"User is unauthorized."})"};

class TokenRenewal : public ProcedureTest {
 protected:
  std::shared_ptr<tallowmere::ServerProcedure> startCall(CallbackRecorder& recorder,
                                                         json body = json::object()) {
    // Builds the protected call with the given body, turns on setHeader, and hands it to a
    // procedure queue; the call finishes asynchronously, so tests wait on the recorder and keep
    // the returned pointer so the procedure stays alive for the rest of the test.
    auto procedure = makeProcedure(kProtectedCall, std::move(body), recorder.callback());
    procedure->setHeader = true;
    platform::operations::ProcedureQueue queue;
    queue.add(procedure);
    return procedure;
  }
};

TEST_F(TokenRenewal, RefusedCallGetsANewTokenAndRunsAgainWithIt) {
  struct Case {
    const char* name;
    bool signedIn;
    json tokenRequest;
  };
  // Each row fixes the body the renewal must send: with nobody signed in the identity fields are
  // empty and userId is the text "0", while a signed-in row carries the stored user.
  const std::vector<Case> cases = {
      {"nobody signed in",
       false,
       {{"tenantCode", "T01"}, {"userName", ""}, {"userId", "0"}, {"EmployeeCode", ""}}},
      {"signed in",
       true,
       {{"tenantCode", "T01"},
        {"userName", "jdoe"},
        {"userId", "4711"},
        {"EmployeeCode", "EMP-17"}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A fresh server per row, so request counts and the server's current token start clean, and
    // the service URL is pointed at it before anything runs.
    LocalDevServer fresh;
    tallowmere::setServiceUrl(fresh.baseURL());
    auto& server = fresh.server();
    // Nobody has signed in yet in the fresh home of the first row.
    if (row.signedIn) {
      signIn();
    } else {
      // Without a sign-in the stale bearer is written directly, so both rows send the same stale
      // token on the first run, as the header check below requires.
      BearerToken::write("stale-token");
    }
    CallbackRecorder recorder;
    const json body{{"UnitNo", "U1"}, {"Company", "C100"}, {"TenantCode", "T01"}};

    auto procedure = startCall(recorder, body);

    // Exactly one callback, the 200 from the re-run; the server echoes path and body, which shows
    // the re-run hit the same path with the same body.
    ASSERT_TRUE(recorder.waitFor(1));
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u) << "the refusal never reaches the callback";
    EXPECT_EQ(calls[0].status, 200);
    EXPECT_EQ(calls[0].value, json({{"Path", kCallPath}, {"Body", body}}));

    // One token request only, sent without any Authorization header even though a bearer is
    // stored.
    const auto tokenRequests = server.requestsTo(kTokenPath);
    ASSERT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(tokenRequests[0].json, row.tokenRequest);
    EXPECT_EQ(tokenRequests[0].header("Authorization"), std::nullopt);

    // The first run carries the stale bearer and is refused, and the re-run carries the token the
    // server has just issued.
    const auto calls2 = server.requestsTo(kCallPath);
    ASSERT_EQ(calls2.size(), 2u);
    EXPECT_EQ(calls2[0].header("Authorization"), "Bearer stale-token");
    EXPECT_EQ(calls2[1].header("Authorization"), "Bearer " + server.currentToken());
    EXPECT_EQ(calls2[1].json, body) << "the same request again";
    // The server hands the token out quoted, and the stored value must equal the bare token.
    EXPECT_EQ(BearerToken::read(), server.currentToken()) << "stored without its quotes";
    // The refusal body is never handed on as a result, so the journey must not gain the JSON
    // failure line.
    for (const auto& line : journeyTexts()) {
      EXPECT_EQ(line.find("Unable to JSONSerialization"), std::string::npos)
          << "a renewal is no failure: " << line;
    }
  }
}

TEST_F(TokenRenewal, ARefusedRenewalSignsOutOnTheMainQueueAndDropsTheCall) {
  struct Case {
    const char* name;
    ScriptedAnswer tokenAnswer;
  };
  // Non-success token answers, JSON or HTML, 401, 403 or 400, each count as the service ending the
  // session.
  const std::vector<Case> cases = {
      {"refused", kRefused},
      {"forbidden", ScriptedAnswer{403, R"({"message":"no"})"}},
      {"bad request page", ScriptedAnswer{400, "<html>bad</html>", {}, "text/html"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    signIn();
    server().enqueueAnswer(kTokenPath, row.tokenAnswer);
    // The same server serves every row, so the call count is compared against its value before
    // this row's call.
    const auto callsBefore = server().requestsTo(kCallPath).size();
    CallbackRecorder recorder;

    auto procedure = startCall(recorder);

    auto& mainQueue = platform::dispatch::mainQueue();
    // Waits until work is queued on the main queue; until it is drained the user is still signed
    // in, which shows the sign-out runs there.
    ASSERT_TRUE(eventually([&] { return mainQueue.pendingCount() > 0; }));
    EXPECT_TRUE(manager.isUserSignedIn(false)) << "the sign-out waits for the main queue";
    // Draining runs the sign-out: the session ends, the stored token becomes empty, the callback
    // is never called and the call is not run again.
    mainQueue.drain();
    EXPECT_FALSE(manager.isUserSignedIn(false));
    EXPECT_EQ(BearerToken::read(), "");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(server().requestsTo(kCallPath).size(), callsBefore + 1) << "no second run";
  }
}

// A renewal that gets no usable answer is an outage, not a refusal: the person keeps the session
// and the saved company and service center, hears once that the service could not be reached,
// and the call's caller gets the outage like any other.
TEST_F(TokenRenewal, ARenewalThatMeetsAnOutageKeepsTheSessionAndSaysSoOnce) {
  struct Case {
    const char* name;
    std::optional<ScriptedAnswer> tokenAnswer;  // none: the token request gets no answer
    bool offlineForTheTokenRequest = false;
    bool alerted = true;
  };
  // Every row but the last gives the renewal something it cannot use: no answer, 5xx pages or
  // JSON, or a 200 whose body is not a usable token, including a header-splitting value and a 10
  // MB one. The last row loses the network between the refused call and the token request, and
  // expects no alert.
  const std::vector<Case> cases = {
      {"no answer", std::nullopt},
      {"down with JSON", ScriptedAnswer{503, R"({"ErrorDescription":"down"})"}},
      {"down with a page", ScriptedAnswer{503, "<html>down</html>", {}, "text/html"}},
      {"server error page", ScriptedAnswer{500, "<html>oops</html>", {}, "text/html"}},
      {"json object", ScriptedAnswer{200, R"({"token":"abc"})"}},
      {"one character", ScriptedAnswer{200, "x", {}, "text/plain"}},
      {"empty quoted text", ScriptedAnswer{200, "\"\"", {}, "text/plain"}},
      {"page of several lines",
       ScriptedAnswer{
           200, "<html>\n<body>Sign in to the portal</body>\n</html>\n", {}, "text/html"}},
      {"quoted text that would split the header",
       ScriptedAnswer{200, "\"abc\r\nX-Injected: yes\"", {}, "text/plain"}},
      {"bare number", ScriptedAnswer{200, "12345", {}, "text/plain"}},
      {"10 MB quoted text",
       ScriptedAnswer{200, "\"" + std::string(10 * 1024 * 1024, 'a') + "\"", {}, "text/plain"}},
      {"offline by then", std::nullopt, true, false},
  };
  auto& defaults = platform::UserDefaults::standard();
  // One screen stays shown for all rows; alerts presented on it are found by walking its presented
  // controllers and dismissed at the end of each row.
  auto screen = std::make_shared<platform::ui::UIViewController>();
  const auto window = platform::ui::testing::showInWindow(screen);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    tallowmere::setServiceUrl(devServer.baseURL());
    // Sign-in, company and service center are restored per row, so each row shows on its own that
    // the outage left them untouched.
    signIn();
    defaults.setString("DefaultCompany", "C100");
    defaults.setString("DefaultServiceCenter", "SC7");
    // Reset per row so an earlier row's alert does not stand in for the one this row expects.
    manager.serviceDownMessageDisplayed = false;
    std::optional<RawSocketServer> silent;
    Signal moved;
    if (row.tokenAnswer) {
      server().enqueueAnswer(kTokenPath, *row.tokenAnswer);
    } else if (row.offlineForTheTokenRequest) {
      // The refused call still goes out; the network is gone when the token is asked for.
      auto probes = std::make_shared<std::atomic<int>>(0);
      // The first probe reports a network so the refused call goes out; every later probe reports
      // none, so the renewal finds the device offline.
      tallowmere::InternetReachability::setProbeForTesting([probes] {
        return ++*probes == 1 ? platform::net::ReachabilityStatus::reachableEthernetOrWiFi
                              : platform::net::ReachabilityStatus::notReachable;
      });
    } else {
      // The refusal is held until the service URL leads to a server that hangs up unanswered.
      silent.emplace(RawSocketServer::Fault::closeWithoutAnswer);
      // The callback blocks the server's answer to the call until `moved` is raised, then lets it
      // go at once.
      server().delayAnswers(kCallPath, [&](const auto&) {
        moved.wait();
        return std::chrono::milliseconds(0);
      });
    }
    CallbackRecorder recorder;

    auto procedure = startCall(recorder);
    if (silent) {
      // The URL is switched only after the server has recorded the call, so the call itself went
      // to the dev server and only the renewal meets the silent one.
      ASSERT_TRUE(eventually([&] { return !server().requestsTo(kCallPath).empty(); }));
      tallowmere::setServiceUrl(silent->url());
      moved.raise();
    }

    ASSERT_TRUE(recorder.waitFor(1));
    // Advances the UI test clock and drains, so UI work scheduled by the outage has run before
    // alerts are counted.
    platform::ui::testing::advance(0.5);
    platform::ui::testing::drain();
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].status, 503);
    // Every row hands the caller a 503, and only the offline row is reported as the offline
    // answer.
    EXPECT_EQ(tallowmere::isOfflineAnswer(calls[0].value, 503), row.offlineForTheTokenRequest)
        << calls[0].value;
    // Session, stored identity, saved company and service center and the stale token all survive,
    // and no session-ended popup appears.
    EXPECT_TRUE(manager.isUserSignedIn(false));
    EXPECT_EQ(defaults.integer("UserId"), 4711);
    EXPECT_EQ(defaults.string("UserName"), "jdoe");
    EXPECT_EQ(defaults.string("DefaultCompany"), "C100");
    EXPECT_EQ(defaults.string("DefaultServiceCenter"), "SC7");
    EXPECT_EQ(BearerToken::read(), "stale-token");
    EXPECT_TRUE(platform::ui::testing::findAllByClass("SubmitFailureView").empty())
        << "no word of an ended session";
    // Collects every alert in the presentation chain above the screen, so a second alert stacked
    // on the first is counted too.
    std::vector<std::shared_ptr<platform::ui::UIAlertController>> alerts;
    for (auto shown = screen->presentedViewController(); shown;
         shown = shown->presentedViewController()) {
      if (auto alert = std::dynamic_pointer_cast<platform::ui::UIAlertController>(shown)) {
        alerts.push_back(alert);
      }
    }
    ASSERT_EQ(alerts.size(), row.alerted ? 1u : 0u) << platform::ui::testing::dump();
    if (row.alerted) {
      EXPECT_EQ(alerts[0]->message(),
                "Tallowmere+ services are currently unavailable. Kindly try after sometime");
      screen->dismiss(false);
      platform::ui::testing::drain();
    }
    // Restores normal answers and reachability so the follow-up call can renew against the dev
    // server and succeed.
    server().delayAnswers(kCallPath, {});
    tallowmere::InternetReachability::setProbeForTesting(
        [] { return platform::net::ReachabilityStatus::reachableEthernetOrWiFi; });

    // Once the token service is whole again, the next call renews and goes through.
    tallowmere::setServiceUrl(devServer.baseURL());
    CallbackRecorder next;
    auto again = startCall(next);
    ASSERT_TRUE(next.waitFor(1));
    EXPECT_EQ(next.calls()[0].status, 200);
    EXPECT_EQ(BearerToken::read(), server().currentToken());
    // Across every recorded call, the header-splitting token never produced an extra header.
    for (const auto& sent : server().requestsTo(kCallPath)) {
      EXPECT_EQ(sent.header("X-Injected"), std::nullopt);
    }
  }
}

TEST_F(TokenRenewal, ASessionTheServiceEndsIsToldWithItsReason) {
  const struct {
    const char* name;
    ScriptedAnswer tokenAnswer;
    const char* told;
  } cases[] = {
      {"inactive user",
       ScriptedAnswer{401,
                      R"({"ErrorDescription":"User is inactive. Please contact administrator."})"},
       "User is inactive. Please contact administrator."},
      {"no reason given", ScriptedAnswer{403, R"({"message":"no"})"},
       "Your session has ended. Please sign in again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset so each row starts as if no popup had been shown yet.
    manager.customPopupDisplayed = false;
    auto screen = std::make_shared<platform::ui::UIViewController>();
    const auto window = platform::ui::testing::showInWindow(screen);
    signIn();
    server().enqueueAnswer(kTokenPath, c.tokenAnswer);
    CallbackRecorder recorder;
    auto procedure = startCall(recorder);
    auto& mainQueue = platform::dispatch::mainQueue();
    ASSERT_TRUE(eventually([&] { return mainQueue.pendingCount() > 0; }));
    // Once the sign-out is queued, draining the UI runs it and presents the popup.
    platform::ui::testing::drain();
    EXPECT_FALSE(manager.isUserSignedIn(false));
    const auto shown = platform::ui::testing::findAllByClass("SubmitFailureView");
    ASSERT_EQ(shown.size(), 1u) << platform::ui::testing::dump();
    const auto popup = std::dynamic_pointer_cast<tallowmere::SubmitFailureView>(shown.front());
    EXPECT_EQ(popup->labelSubmitTitle->text(), "Session Ended");
    EXPECT_EQ(popup->labelSubmitMessage->text(), c.told);
    // Removed so the next row finds only its own popup.
    popup->removeFromSuperview();
  }
}

TEST_F(TokenRenewal, ATokenLeftDamagedOnTheDeviceIsNotSentSoTheCallRenewsAndAnswers) {
  signIn();
  // A stored token holding CR LF would split the request header; writing it succeeds.
  ASSERT_TRUE(BearerToken::write("stale\r\nX-Injected: yes"));
  CallbackRecorder recorder;

  auto procedure = startCall(recorder);

  ASSERT_TRUE(recorder.waitFor(1));
  EXPECT_EQ(recorder.calls()[0].status, 200);
  const auto sent = server().requestsTo(kCallPath);
  ASSERT_EQ(sent.size(), 2u);
  // The damaged token is left out, leaving the bare scheme; that run is refused, renews and
  // re-runs with the new token.
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer");
  EXPECT_EQ(sent[0].header("X-Injected"), std::nullopt);
  EXPECT_EQ(BearerToken::read(), server().currentToken());
}

TEST_F(TokenRenewal, ARunRefusedAgainAfterRenewalReportsThe401) {
  signIn();
  // Three refusals are queued though two runs are expected, so any extra run would be refused as
  // well and only the counts below tell it apart.
  for (int i = 0; i < 3; ++i) server().enqueueAnswer(kCallPath, kRefused);
  CallbackRecorder recorder;

  auto procedure = startCall(recorder);

  ASSERT_TRUE(recorder.waitFor(1));
  ASSERT_EQ(recorder.calls().size(), 1u);
  EXPECT_EQ(recorder.calls()[0].status, 401);
  // The 401 reaches the caller with the server's ErrorDescription under "error".
  EXPECT_EQ(recorder.calls()[0].value, json({{"error", "User is unauthorized."}}));
  EXPECT_EQ(server().requestsTo(kCallPath).size(), 2u);
  EXPECT_EQ(server().requestsTo(kTokenPath).size(), 1u);
  // Draining the main queue shows that a refused re-run leaves the user signed in, unlike a
  // refused renewal.
  platform::dispatch::mainQueue().drain();
  EXPECT_TRUE(manager.isUserSignedIn(false));
}

TEST_F(TokenRenewal, CallsRefusedTogetherEachRenew) {
  signIn();
  // Both first answers wait, so both calls are refused before either runs again.
  const ScriptedAnswer slowRefusal{401, kRefused.body, std::chrono::milliseconds(200)};
  server().enqueueAnswer(kCallPath, slowRefusal);
  server().enqueueAnswer(kCallPath, slowRefusal);
  // One success per re-run, taken in order after both slow refusals.
  server().enqueueAnswer(kCallPath, {200, R"({"n":1})"});
  server().enqueueAnswer(kCallPath, {200, R"({"n":2})"});
  CallbackRecorder first;
  CallbackRecorder second;

  auto one = startCall(first);
  auto two = startCall(second);

  ASSERT_TRUE(first.waitFor(1));
  ASSERT_TRUE(second.waitFor(1));
  EXPECT_EQ(first.calls()[0].status, 200);
  EXPECT_EQ(second.calls()[0].status, 200);
  // Each refused call asks for its own token, and both re-runs, the third and fourth requests,
  // carry a token other than the stale one.
  EXPECT_EQ(server().requestsTo(kTokenPath).size(), 2u);
  const auto sent = server().requestsTo(kCallPath);
  ASSERT_EQ(sent.size(), 4u);
  for (std::size_t i = 2; i < sent.size(); ++i) {
    EXPECT_NE(sent[i].header("Authorization"), "Bearer stale-token") << "re-runs carry a new token";
  }
}

TEST_F(TokenRenewal, TheTokenProcedureNeverRenewsNorSendsTheBearer) {
  signIn();
  server().enqueueAnswer(kTokenPath, kRefused);
  CallbackRecorder recorder;
  // Run directly rather than through startCall: though refused, the token procedure renews
  // nothing, sends no bearer and passes the 401 to its callback.
  auto procedure = std::make_shared<tallowmere::GenerateJWTTokenAPIProcedure>(
      tallowmere::GenerateJWTToken::Request{json{{"tenantCode", "T01"}}}, recorder.callback());

  ASSERT_TRUE(runToEnd(procedure));

  ASSERT_EQ(recorder.calls().size(), 1u);
  EXPECT_EQ(recorder.calls()[0].status, 401);
  const auto sent = server().requestsTo(kTokenPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header("Authorization"), std::nullopt);
  // Only the generic parse line with the status is journaled.
  const auto journey = journeyTexts();
  EXPECT_EQ(journey, std::vector<std::string>{"API success result with JSON parsing : 401"})
      << "the token procedure writes no journey line of its own";
}

}  // namespace
}  // namespace tests
