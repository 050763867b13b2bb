/*
 * Exercises DevServer itself through a LocalDevServer fixture and the app's own RequestSession.
 * Covered here are the token endpoint, whose fresh token is the only bearer that opens protected
 * paths, scripted answers queued per path that go out in order before the usual handling returns,
 * and answer delays. Also covered are the request record, port binding and stop. Within a test,
 * the current token, the answer queues and the record carry over from one post to the next, so the
 * order of posts matters. The post helper adds a JSON content type and blocks on a Signal until
 * the session's callback fires.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "devserver/DevServer.h"
#include "platform/net/RequestSession.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/Signal.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using platform::net::HTTPRequest;
using platform::net::RequestSession;
using platform::net::SessionOutcome;
using tallowmere::devserver::DevServer;
using tallowmere::devserver::DevServerOptions;
using tallowmere::devserver::ScriptedAnswer;

// Posts to the server and waits for the answer, as the app's procedures do it.
SessionOutcome post(const std::string& url, std::string body,
                    std::vector<std::pair<std::string, std::string>> headers = {}) {
  // The content type is appended after the caller's headers, so every call sends JSON.
  headers.emplace_back("Content-Type", "application/json");
  SessionOutcome outcome;
  tests::Signal answered;
  RequestSession session("Tallowmere.DevServerTest_1");
  session.startDownload(HTTPRequest{url, "POST", std::move(headers), std::move(body), {}},
                        [&](const SessionOutcome& received) {
                          outcome = received;
                          answered.raise();
                        });
  // A failed wait fails the test and returns a default-constructed outcome.
  EXPECT_TRUE(answered.wait());
  return outcome;
}

// Builds an Authorization header pair. bearer("") gives "Bearer " with nothing after it.
std::pair<std::string, std::string> bearer(const std::string& token) {
  return {"Authorization", "Bearer " + token};
}

// A valid JSON object for the token endpoint, sent unchanged by every token request in these
// tests.
const std::string kTokenRequest =
    R"({"tenantCode": "T1", "userName": "jdoe", "userId": "7", "EmployeeCode": "E7"})";

class DevServerTest : public ::testing::Test {
 protected:
  DevServer& server() { return local.server(); }
  std::string url(std::string_view path) { return local.url(path); }

  tests::LocalDevServer local;
};

TEST_F(DevServerTest, TokenEndpointAnswersAFreshTokenAsAQuotedJsonText) {
  const SessionOutcome first = post(url(DevServer::kTokenPath), kTokenRequest);
  // The token is read between the two posts, so firstToken is the one the first reply carried.
  const std::string firstToken = server().currentToken();
  const SessionOutcome second = post(url(DevServer::kTokenPath), kTokenRequest);

  EXPECT_EQ(first.statusCode, 200);
  // The reply's JSON is a text holding the token in quotes: a token abc arrives as the JSON text
  // "abc" with the quotes.
  EXPECT_EQ(first.json, json("\"" + firstToken + "\""));
  EXPECT_EQ(second.json, json("\"" + server().currentToken() + "\""));
  EXPECT_NE(firstToken, server().currentToken()) << "each token request replaces the token";
}

TEST_F(DevServerTest, TokenEndpointRefusesABodyThatIsNoJsonObject) {
  const std::string tokenBefore = server().currentToken();
  // An empty text, a text that is no JSON, and an array: each gets 400 with an ErrorDescription,
  // and none of them replaces the current token.
  for (const char* body : {"", "not json", "[1]"}) {
    SCOPED_TRACE(body);
    const SessionOutcome outcome = post(url(DevServer::kTokenPath), body);
    EXPECT_EQ(outcome.statusCode, 400);
    EXPECT_TRUE(outcome.json && outcome.json->contains("ErrorDescription"));
  }
  EXPECT_EQ(server().currentToken(), tokenBefore);
}

TEST_F(DevServerTest, ProtectedRouteAnswers401UntilTheBearerIsTheCurrentToken) {
  server().setCurrentToken("stale");
  const auto path = url(DevServer::kProtectedTestPath);

  const SessionOutcome none = post(path, "{}");
  const SessionOutcome empty = post(path, "{}", {bearer("")});
  // "stale-not" starts with the current token "stale", so a token that only begins with the
  // current one is not accepted.
  const SessionOutcome stale = post(path, "{}", {bearer("stale-not")});
  EXPECT_EQ(none.statusCode, 401);
  EXPECT_EQ(empty.statusCode, 401);
  EXPECT_EQ(stale.statusCode, 401);
  EXPECT_EQ(none.json, json({{"ErrorDescription", "User is unauthorized."}}));

  // This token request replaces "stale". The protected route then echoes its path and the parsed
  // body.
  post(url(DevServer::kTokenPath), kTokenRequest);
  const SessionOutcome renewed =
      post(path, R"({"TenantCode": "T1"})", {bearer(server().currentToken())});
  EXPECT_EQ(renewed.statusCode, 200);
  EXPECT_EQ(renewed.json, json({{"Path", "Test/protected"}, {"Body", {{"TenantCode", "T1"}}}}));

  const SessionOutcome old = post(path, "{}", {bearer("stale")});
  EXPECT_EQ(old.statusCode, 401) << "a replaced token no longer opens the route";
}

// Any path, even one with no usual answer, can be protected. A queued answer goes out without a
// bearer. After that, the path answers 401 without the token and 404 with it, since it has no
// handler.
TEST_F(DevServerTest, AnyPathCanBeProtected) {
  server().protect("Equipment/findSerialNumbers");
  server().enqueueAnswer("Equipment/findSerialNumbers", {200, R"({"Scripted": true})"});
  server().setCurrentToken("current");

  // A queued answer goes out as scripted; after it the path is guarded again.
  EXPECT_EQ(post(url("Equipment/findSerialNumbers"), "{}").statusCode, 200);
  EXPECT_EQ(post(url("Equipment/findSerialNumbers"), "{}").statusCode, 401);
  EXPECT_EQ(post(url("Equipment/findSerialNumbers"), "{}", {bearer("current")}).statusCode, 404);
}

TEST_F(DevServerTest, QueuedAnswersGoOutInOrderThenTheUsualAnswerReturns) {
  // Queuing accepts a path with or without a leading slash, and both entries join one queue. The
  // 500 HTML answer goes out first, then the plain "OK", then the usual token answer.
  server().enqueueAnswer("/User/generateJwtToken", {500, "<html>first</html>", 0ms, "text/html"});
  server().enqueueAnswer("User/generateJwtToken", {200, "OK", 0ms, "text/plain"});

  EXPECT_EQ(post(url(DevServer::kTokenPath), kTokenRequest).statusCode, 500);
  EXPECT_EQ(post(url(DevServer::kTokenPath), kTokenRequest).json, json("OK"));
  const SessionOutcome usual = post(url(DevServer::kTokenPath), kTokenRequest);
  EXPECT_EQ(usual.json, json("\"" + server().currentToken() + "\""));
}

TEST_F(DevServerTest, ScriptedDelayHoldsTheAnswerBack) {
  // The scripted answer is held back by at least its 300 ms delay.
  server().enqueueAnswer("Slow", {200, "{}", 300ms});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(post(url("Slow"), "{}").statusCode, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST_F(DevServerTest, DelayedAnswersWaitAsLongAsTheRequestSays) {
  // A request's own body decides: the first request is answered after the second.
  server().delayAnswers("/Test/protected", [](const tallowmere::devserver::RecordedRequest& asked) {
    return std::chrono::milliseconds(asked.json ? asked.json->value("Wait", 0) : 0);
  });
  server().setCurrentToken("current");
  std::vector<std::string> answered;
  std::mutex order;
  tests::Signal both;
  std::vector<std::unique_ptr<RequestSession>> sessions;
  // The 600 ms request is sent first. The eventually() check waits until the server has recorded
  // each request before the next is sent, so the order of sending is fixed. Answers must then come
  // back 0 first.
  for (const int wait : {600, 0}) {
    sessions.push_back(
        std::make_unique<RequestSession>("Tallowmere.DevServerTest_" + std::to_string(wait)));
    sessions.back()->startDownload(
        HTTPRequest{url(DevServer::kProtectedTestPath),
                    "POST",
                    {bearer("current"), {"Content-Type", "application/json"}},
                    json{{"Wait", wait}}.dump(),
                    {}},
        [&, wait](const SessionOutcome& outcome) {
          // The callbacks may run on different threads, so `answered` is guarded by the mutex.
          std::lock_guard lock(order);
          EXPECT_EQ(outcome.statusCode, 200) << "the usual answer, held back";
          answered.push_back(std::to_string(wait));
          if (answered.size() == 2) both.raise();
        });
    ASSERT_TRUE(tests::eventually([&] { return server().requests().size() == sessions.size(); }));
  }
  ASSERT_TRUE(both.wait());
  EXPECT_EQ(answered, (std::vector<std::string>{"0", "600"}));
}

TEST_F(DevServerTest, UnknownPathsAnswer404WithAnErrorDescription) {
  const SessionOutcome outcome = post(url("No/such/operation"), "{}");
  EXPECT_EQ(outcome.statusCode, 404);
  // The ErrorDescription names the requested path.
  EXPECT_EQ(outcome.json, json({{"ErrorDescription", "No such operation: No/such/operation"}}));
}

TEST_F(DevServerTest, RecordsEveryRequestWithHeadersAndParsedBody) {
  post(url("First/path"), R"({"TenantCode": "T1", "PageNo": "1"})", {bearer("abc")});
  post(url(DevServer::kTokenPath), "plain text");

  const auto records = server().requests();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].method, "POST");
  EXPECT_EQ(records[0].path, "First/path");
  // Header lookup ignores letter case. Peer details such as REMOTE_ADDR are not exposed as
  // headers.
  EXPECT_EQ(records[0].header("authorization"), "Bearer abc");
  EXPECT_EQ(records[0].header("REMOTE_ADDR"), std::nullopt) << "peer details are no headers";
  EXPECT_EQ(records[0].json, json({{"TenantCode", "T1"}, {"PageNo", "1"}}));
  EXPECT_EQ(records[1].body, "plain text");
  // A body that is not JSON is kept as text, with json left empty.
  EXPECT_EQ(records[1].json, std::nullopt);
  // requestsTo also matches a path given with a leading slash.
  EXPECT_EQ(server().requestsTo("/User/generateJwtToken").size(), 1u);
}

TEST(DevServer, ListensOnTheGivenPortAndRefusesOneInUse) {
  DevServer first;
  ASSERT_TRUE(first.start());
  EXPECT_GT(first.port(), 0);
  EXPECT_EQ(first.baseURL(), "http://127.0.0.1:" + std::to_string(first.port()) + "/");

  // A second server on a port already in use fails to start.
  DevServer second(DevServerOptions{first.port(), {}});
  EXPECT_FALSE(second.start());

  const int port = first.port();
  first.stop();
  // Once the first server stops, the same port can be bound again. The new server answers as
  // usual.
  DevServer third(DevServerOptions{port, {}});
  ASSERT_TRUE(third.start());
  EXPECT_EQ(third.port(), port);
  EXPECT_EQ(post(third.baseURL() + "Test/protected", "{}").statusCode, 401);
}

TEST(DevServer, StopCutsPendingDelaysShort) {
  // A 30 s scripted delay is pending when the server is destroyed. reset() must return well within
  // 10 s, and the client's callback must still run with some outcome.
  auto server = std::make_unique<DevServer>();
  ASSERT_TRUE(server->start());
  server->enqueueAnswer("Slow", {200, "{}", 30s});
  tests::Signal answered;
  RequestSession session("Tallowmere.DevServerTest_1");
  session.startDownload(HTTPRequest{server->baseURL() + "Slow", "POST", {}, "{}", {}},
                        [&](const SessionOutcome&) { answered.raise(); });
  // Waits until the request is recorded, so the delay is known to be pending before the server is
  // destroyed.
  ASSERT_TRUE(tests::eventually([&] { return server->requests().size() == 1; }));

  const auto start = std::chrono::steady_clock::now();
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(answered.wait());
}

}  // namespace
