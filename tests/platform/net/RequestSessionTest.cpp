#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/CurlTransfer.h"
#include "platform/net/RequestSession.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/SelfSignedTlsServer.h"
#include "tests/support/Signal.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using platform::net::HTTPRequest;
using platform::net::RequestSession;
using platform::net::SessionOutcome;
using platform::net::SessionTimeouts;
using tallowmere::devserver::ScriptedAnswer;
using tests::RawSocketServer;

// Catches what a session reports: every outcome and the thread it came on.
class OutcomeCatcher {
 public:
  RequestSession::Completion completion() {
    auto token = std::make_shared<char>();
    std::lock_guard lock(mutex_);
    handedOut_.push_back(token);
    return [this, token](const SessionOutcome& outcome) {
      {
        std::lock_guard lock(mutex_);
        outcomes_.push_back(outcome);
        thread_ = std::this_thread::get_id();
      }
      delivered_.raise();
    };
  }

  // The first outcome; fails the test when none comes in time.
  SessionOutcome wait() {
    EXPECT_TRUE(delivered_.wait()) << "no outcome delivered";
    std::lock_guard lock(mutex_);
    return outcomes_.empty() ? SessionOutcome{} : outcomes_.front();
  }

  std::size_t count() {
    std::lock_guard lock(mutex_);
    return outcomes_.size();
  }

  std::thread::id thread() {
    std::lock_guard lock(mutex_);
    return thread_;
  }

  // Whether every completion handed out is gone: after that no outcome can come.
  bool released() {
    std::lock_guard lock(mutex_);
    return std::all_of(handedOut_.begin(), handedOut_.end(),
                       [](const auto& token) { return token.expired(); });
  }

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<char>> handedOut_;
  std::vector<SessionOutcome> outcomes_;
  std::thread::id thread_;
  tests::Signal delivered_;
};

HTTPRequest post(const std::string& url, std::string body = "{}") {
  return HTTPRequest{url, "POST", {{"Content-Type", "application/json"}}, std::move(body), 60s};
}

SessionOutcome outcomeOf(HTTPRequest request,
                         SessionTimeouts timeouts = SessionTimeouts::forIdentifier("test")) {
  OutcomeCatcher catcher;
  RequestSession session("Tallowmere.TestProcedure_1", timeouts);
  EXPECT_TRUE(session.startDownload(std::move(request), catcher.completion()));
  return catcher.wait();
}

struct AnswerCase {
  const char* name;
  ScriptedAnswer answer;
  bool success;
  std::optional<json> answerValue;
  bool hasError;
  std::string journeyLine;
};

void PrintTo(const AnswerCase& answerCase, std::ostream* out) { *out << answerCase.name; }

class AnsweredRequest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnsweredRequest, ReportsTheOutcomeOfItsRow) {
  const AnswerCase& row = GetParam();
  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("Scripted/path", row.answer);

  const SessionOutcome outcome = outcomeOf(post(devServer.url("Scripted/path")));

  EXPECT_EQ(outcome.success, row.success);
  EXPECT_EQ(outcome.statusCode, row.answer.status);
  EXPECT_EQ(outcome.json, row.answerValue);
  EXPECT_EQ(outcome.error.has_value(), row.hasError);
  EXPECT_EQ(outcome.journeyLine, row.journeyLine);
}

const std::string kNotJson =
    "Url Session Error didFinishDownloading: Unable to JSONSerialization: ";

INSTANTIATE_TEST_SUITE_P(
    RequestSession, AnsweredRequest,
    ::testing::Values(
        AnswerCase{
            "object 200", {200, R"({"Units": [1, 2]})"}, true, json{{"Units", {1, 2}}}, false, ""},
        AnswerCase{
            "array 201", {201, R"([{"a": "b"}])"}, true, json::array({{{"a", "b"}}}), false, ""},
        AnswerCase{"object with an error status",
                   {401, R"({"ErrorDescription": "expired"})"},
                   true,
                   json{{"ErrorDescription", "expired"}},
                   false,
                   ""},
        AnswerCase{
            "plain OK", {200, "OK", 0ms, "text/plain"}, true, json("OK"), false, kNotJson + "200"},
        AnswerCase{"quoted text keeps its quotes and is no failure",
                   {200, R"("abc.def")"},
                   true,
                   json(R"("abc.def")"),
                   false,
                   ""},
        AnswerCase{"bare number is text", {201, "42"}, true, json("42"), false, kNotJson + "201"},
        AnswerCase{"empty 200", {200, ""}, true, json(""), false, kNotJson + "200"},
        AnswerCase{"invalid UTF-8 is replaced",
                   {200,
                    "a\xff"
                    "b",
                    0ms, "text/plain"},
                   true,
                   json("a\xEF\xBF\xBD"
                        "b"),
                   false,
                   kNotJson + "200"},
        AnswerCase{"HTML 500",
                   {500, "<html><body>Server Error</body></html>", 0ms, "text/html"},
                   false,
                   std::nullopt,
                   true,
                   kNotJson + "500"},
        AnswerCase{"HTML 503",
                   {503, "<html>down</html>", 0ms, "text/html"},
                   false,
                   std::nullopt,
                   true,
                   kNotJson + "503"},
        AnswerCase{"empty 204", {204, ""}, false, std::nullopt, true, kNotJson + "204"}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(RequestSession, DoesNotFollowRedirects) {
  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("Old/path", {302, "moved", 0ms, "text/plain"});

  HTTPRequest request = post(devServer.url("Old/path"));
  const SessionOutcome outcome = outcomeOf(request);

  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 302);
  EXPECT_EQ(devServer.server().requests().size(), 1u);
}

TEST(RequestSession, SendsMethodHeadersAndBodyAsGiven) {
  tests::LocalDevServer devServer;
  devServer.server().setCurrentToken("token-1");
  HTTPRequest request = post(devServer.url("Test/protected"), R"({"TenantCode":"T1"})");
  request.headers.emplace_back("Accept", "application/json");
  request.headers.emplace_back("Authorization", "Bearer token-1");

  const SessionOutcome outcome = outcomeOf(request);

  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 200);
  const auto records = devServer.server().requestsTo("Test/protected");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].method, "POST");
  EXPECT_EQ(records[0].header("content-type"), "application/json");
  EXPECT_EQ(records[0].header("Accept"), "application/json");
  EXPECT_EQ(records[0].header("Authorization"), "Bearer token-1");
  EXPECT_EQ(records[0].header("Expect"), std::nullopt);
  EXPECT_EQ(records[0].json, json({{"TenantCode", "T1"}}));
}

TEST(RequestSession, AHeaderWithALineBreakOrNulIsNeverSent) {
  tests::LocalDevServer devServer;
  const std::string nul("Bearer abc\0X-Injected: yes", 26);
  for (const std::string& value :
       {std::string("Bearer abc\r\nX-Injected: yes"), std::string("Bearer abc\nX-Injected: yes"),
        std::string("Bearer abc\rX-Injected: yes"), nul}) {
    SCOPED_TRACE(::testing::PrintToString(value));
    HTTPRequest request = post(devServer.url("Test/protected"));
    request.headers.emplace_back("Authorization", value);

    const SessionOutcome outcome = outcomeOf(request);

    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.statusCode, 0);
    EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
    EXPECT_THAT(outcome.journeyLine,
                ::testing::HasSubstr("header \"Authorization\" holds a line break or a NUL"));
    EXPECT_EQ(outcome.journeyLine.find("abc"), std::string::npos) << "the value may be a secret";
  }
  EXPECT_TRUE(devServer.server().requests().empty()) << "nothing left the device";
}

struct FaultCase {
  const char* name;
  RawSocketServer::Fault fault;
  int status;
};

void PrintTo(const FaultCase& faultCase, std::ostream* out) { *out << faultCase.name; }

class TransferWithoutAnswer : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TransferWithoutAnswer, FailsWithStatusZeroAndErrorDescription) {
  RawSocketServer server(GetParam().fault);
  const SessionOutcome outcome = outcomeOf(post(server.url("Any/path")));

  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 0);
  EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
  EXPECT_EQ(outcome.error, std::nullopt);
  EXPECT_TRUE(outcome.journeyLine.starts_with("Url Session Error didCompleteWithError: "))
      << outcome.journeyLine;
  EXPECT_GT(outcome.journeyLine.size(),
            std::string("Url Session Error didCompleteWithError: ").size());
  EXPECT_EQ(server.connectionCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(RequestSession, TransferWithoutAnswer,
                         ::testing::Values(FaultCase{"closeWithoutAnswer",
                                                     RawSocketServer::Fault::closeWithoutAnswer, 0},
                                           FaultCase{"notHttp", RawSocketServer::Fault::notHttp,
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequestSession, RefusedConnectionFailsWithStatusZeroAndErrorDescription) {
  const std::string url =
      "http://127.0.0.1:" + std::to_string(RawSocketServer::refusedPort()) + "/Any/path";
  const SessionOutcome outcome = outcomeOf(post(url));

  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 0);
  EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
  EXPECT_EQ(outcome.error, std::nullopt);
}

TEST(RequestSession, UnusableUrlsFailLikeAMissingAnswer) {
  for (const char* url : {"", "not a url", "ftp://127.0.0.1/file", "file:///etc/passwd"}) {
    SCOPED_TRACE(url);
    const SessionOutcome outcome = outcomeOf(post(url));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.statusCode, 0);
    EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
  }
}

TEST(RequestSession, TruncatedBodyFailsWithItsStatusAndTheTransferError) {
  for (const int status : {200, 503}) {
    SCOPED_TRACE(status);
    RawSocketServer server(RawSocketServer::Fault::truncatedBody, status);
    const SessionOutcome outcome = outcomeOf(post(server.url("Any/path")));

    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.statusCode, status);
    EXPECT_EQ(outcome.json, std::nullopt);
    ASSERT_TRUE(outcome.error);
    const std::string prefix =
        "Url Session Error didCompleteWithError response parsing done: " + std::to_string(status) +
        " : ";
    EXPECT_EQ(outcome.journeyLine, prefix + outcome.error->localizedDescription);
  }
}

// Answers no real server sends: each must end as a plain outcome, never take the process down.
TEST(RequestSession, AnswerNestedFarTooDeepIsNoJsonDocument) {
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("Deep/path", {200, deep});
  devServer.server().enqueueAnswer("Deep/path", {401, deep});

  const SessionOutcome ok = outcomeOf(post(devServer.url("Deep/path")));
  EXPECT_TRUE(ok.success);
  ASSERT_TRUE(ok.json);
  EXPECT_TRUE(ok.json->is_string()) << "handed on as text, like any other answer that is no JSON";
  EXPECT_EQ(ok.journeyLine, kNotJson + "200");

  const SessionOutcome refused = outcomeOf(post(devServer.url("Deep/path")));
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.statusCode, 401);
  EXPECT_EQ(refused.json, std::nullopt);
}

TEST(RequestSession, AnswerPastTheCapFailsWithItsStatus) {
  const std::string tooLong = "[\"" + std::string(platform::net::kMaxAnswerBytes, 'x') + "\"]";
  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("Big/path", {200, tooLong});
  RawSocketServer endless(RawSocketServer::Fault::endlessBody, 200);

  for (const std::string& url : {devServer.url("Big/path"), endless.url("Any/path")}) {
    SCOPED_TRACE(url);
    const SessionOutcome outcome = outcomeOf(post(url));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.statusCode, 200);
    EXPECT_EQ(outcome.json, std::nullopt);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 63) << "reported as too large";
    EXPECT_EQ(
        outcome.error->localizedDescription,
        "The answer is larger than " + std::to_string(platform::net::kMaxAnswerBytes) + " bytes");
  }
}

TEST(RequestSession, ResourceTimeOutWithoutAnswerFailsWithStatusZero) {
  const SessionTimeouts shortTimeouts{300ms, 60s};
  RawSocketServer stalling(RawSocketServer::Fault::stall);
  const SessionOutcome stalled = outcomeOf(post(stalling.url("Any/path")), shortTimeouts);
  EXPECT_EQ(stalled.statusCode, 0);
  EXPECT_EQ(stalled.json, json({{"ErrorDescription", "Something went wrong."}}));

  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("Slow/path", {200, "{}", 5s});
  const SessionOutcome slow = outcomeOf(post(devServer.url("Slow/path")), shortTimeouts);
  EXPECT_FALSE(slow.success);
  EXPECT_EQ(slow.statusCode, 0);
  EXPECT_EQ(slow.json, json({{"ErrorDescription", "Something went wrong."}}));
}

TEST(RequestSession, IdleTimeOutAfterTheHeadFailsWithTheStatus) {
  RawSocketServer server(RawSocketServer::Fault::stallAfterHead, 200);
  const SessionOutcome outcome = outcomeOf(post(server.url("Any/path")), {60s, 300ms});

  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 200);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, 28) << "reported as a time-out";
}

TEST(RequestSession, TheRequestTimeOutShortensTheIdleTimeOut) {
  RawSocketServer server(RawSocketServer::Fault::stall);
  HTTPRequest request = post(server.url("Any/path"));
  request.timeout = 300ms;
  const SessionOutcome outcome = outcomeOf(request, {60s, 60s});
  EXPECT_EQ(outcome.statusCode, 0);
  EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
}

TEST(RequestSession, InjectedTimeOutsReachSessionsChosenByIdentifier) {
  SessionTimeouts::overrideForTesting(SessionTimeouts{300ms, 300ms});
  RequestSession session("Tallowmere.EquipmentByUnitAPIProcedure_1");
  SessionTimeouts::overrideForTesting(std::nullopt);
  EXPECT_EQ(session.timeouts(), (SessionTimeouts{300ms, 300ms}));

  RawSocketServer server(RawSocketServer::Fault::stall);
  OutcomeCatcher catcher;
  session.startDownload(post(server.url("Any/path")), catcher.completion());
  EXPECT_EQ(catcher.wait().statusCode, 0);
}

TEST(RequestSession, UsesTheGivenErrorDescriptionText) {
  RequestSession session("Tallowmere.TestProcedure_1");
  session.setErrorDescriptionText([] { return std::string("Etwas ist schiefgelaufen."); });
  OutcomeCatcher catcher;
  const std::string url =
      "http://127.0.0.1:" + std::to_string(RawSocketServer::refusedPort()) + "/Any/path";
  session.startDownload(post(url), catcher.completion());
  EXPECT_EQ(catcher.wait().json, json({{"ErrorDescription", "Etwas ist schiefgelaufen."}}));
}

TEST(RequestSession, DeliversExactlyOneOutcomeOnItsOwnThread) {
  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("First", {200, "{}", 100ms});
  devServer.server().enqueueAnswer("Second", {200, "{}", 100ms});

  OutcomeCatcher first;
  OutcomeCatcher second;
  RequestSession firstSession("Tallowmere.First_1");
  RequestSession secondSession("Tallowmere.Second_1");
  ASSERT_TRUE(firstSession.startDownload(post(devServer.url("First")), first.completion()));
  ASSERT_TRUE(secondSession.startDownload(post(devServer.url("Second")), second.completion()));
  EXPECT_FALSE(firstSession.startDownload(post(devServer.url("First")), first.completion()))
      << "a session takes one transfer only";

  first.wait();
  second.wait();
  // Once the sessions let their completions go, no second delivery can come.
  EXPECT_TRUE(tests::eventually([&] { return first.released() && second.released(); }));
  EXPECT_EQ(first.count(), 1u);
  EXPECT_EQ(second.count(), 1u);
  EXPECT_NE(first.thread(), std::this_thread::get_id());
  EXPECT_NE(first.thread(), second.thread()) << "each session calls back on its own thread";
  EXPECT_EQ(devServer.server().requests().size(), 2u);
}

TEST(RequestSession, MayBeReleasedFromItsOwnCompletion) {
  tests::LocalDevServer devServer;
  auto session = std::make_shared<RequestSession>("Tallowmere.TestProcedure_1");
  std::weak_ptr<RequestSession> watch = session;
  tests::Signal delivered;
  // The completion holds the last reference, so the session ends on its own thread.
  auto* raw = session.get();
  raw->startDownload(post(devServer.url("Test/protected")),
                     [held = std::move(session), &delivered](const SessionOutcome&) mutable {
                       held.reset();
                       delivered.raise();
                     });
  ASSERT_TRUE(delivered.wait());
  EXPECT_TRUE(tests::eventually([&] { return watch.expired(); }));
}

TEST(RequestSession, StillDeliversWhenDroppedBeforeItsOutcome) {
  tests::LocalDevServer devServer;
  devServer.server().enqueueAnswer("Slow", {200, R"({"late": true})", 200ms});
  OutcomeCatcher catcher;
  {
    RequestSession session("Tallowmere.TestProcedure_1");
    session.startDownload(post(devServer.url("Slow")), catcher.completion());
  }
  EXPECT_EQ(catcher.wait().json, json({{"late", true}}));
}

TEST(RequestSession, RefusesAPeerWhoseCertificateItCannotVerify) {
  tests::SelfSignedTlsServer server;
  const SessionOutcome outcome = outcomeOf(post(server.url("Any/path")));

  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.statusCode, 0);
  EXPECT_EQ(outcome.json, json({{"ErrorDescription", "Something went wrong."}}));
  EXPECT_NE(outcome.journeyLine.find("certificate"), std::string::npos) << outcome.journeyLine;
  EXPECT_EQ(server.answeredCount(), 0) << "nothing is sent to an unverified peer";
}

}  // namespace
