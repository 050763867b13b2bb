// What the demo server bounds: how long a request may take to come in, how large its body may
// be, and how much of each body its record keeps.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "devserver/DevServer.h"
#include "platform/net/RequestSession.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/Signal.h"

namespace {

using namespace std::chrono_literals;
using platform::net::HTTPRequest;
using platform::net::RequestSession;
using platform::net::SessionOutcome;
using tallowmere::devserver::DevServer;
using tallowmere::devserver::DevServerOptions;
using tallowmere::devserver::RecordedRequest;

// Sends a JSON POST through the app's RequestSession and blocks up to 30 s on a Signal raised by
// the completion callback. If the wait times out, the test fails and a default SessionOutcome is
// returned.
SessionOutcome post(const std::string& url, std::string body) {
  SessionOutcome outcome;
  tests::Signal answered;
  RequestSession session("Tallowmere.DevServerLimitsTest_1");
  session.startDownload(
      HTTPRequest{url, "POST", {{"Content-Type", "application/json"}}, std::move(body), {}},
      [&](const SessionOutcome& received) {
        outcome = received;
        answered.raise();
      });
  EXPECT_TRUE(answered.wait(30s));
  return outcome;
}

// A client of its own making on a raw socket: it sends what it is given and no more.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  // True only when connected and the whole text went out in one send call. MSG_NOSIGNAL makes a
  // closed peer give an error return instead of SIGPIPE.
  bool send(const std::string& text) {
    return connected_ &&
           ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Whether the server ended the connection within `limit`; what it sent before is dropped.
  bool cutOffWithin(std::chrono::milliseconds limit) {
    // Each pass recomputes the time left and polls for that long. A timeout, a poll error or no
    // time left gives false. A recv result of 0, an orderly close, or a negative one, such as a
    // reset, counts as cut off. Any data read is discarded before looping.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char sink[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd watched{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
        return false;
      if (::recv(fd_, sink, sizeof sink, 0) <= 0) return true;
    }
  }

 private:
  int fd_;
  // Stays false when connect fails, so send refuses to write on an unconnected socket.
  bool connected_ = false;
};

// Two clients send part of a request and then go quiet: one stops inside the headers, the other
// declares Content-Length 100 but sends only a few bytes of body. With one worker and a 300 ms
// limit, the second post can only be answered after the slow client is cut off.
TEST(DevServerLimits, ARequestThatDoesNotComeWholeInTimeIsCutOffAndFreesItsWorker) {
  const struct {
    const char* name;
    std::string sent;
  } slowClients[] = {
      {"headers half sent", "POST /Slow HTTP/1.1\r\nHost: 127.0.0.1\r\n"},
      {"body half sent",
       "POST /Slow HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
       "Content-Length: 100\r\n\r\n{\"a\": "},
  };
  for (const auto& slow : slowClients) {
    SCOPED_TRACE(slow.name);
    DevServerOptions options;
    options.requestTimeLimit = 300ms;
    options.workers = 1;
    DevServer server(options);
    ASSERT_TRUE(server.start()) << server.startError();
    // The one worker is taken by a client that stops half-way.
    RawClient client(server.port());
    ASSERT_TRUE(client.send(slow.sent));
    const auto start = std::chrono::steady_clock::now();
    // Test/protected without a bearer answers 401. Getting that status at all shows the one worker
    // was freed.
    const auto other = post(server.baseURL() + "Test/protected", "{}");
    EXPECT_EQ(other.statusCode, 401) << "answered once the slow client was cut off";
    // Long before httplib's own time-out of a quiet read (5 s) would have freed the worker.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(client.cutOffWithin(3s));
    // A request cut off before it came whole is never recorded.
    EXPECT_TRUE(server.requestsTo("Slow").empty());
  }
}

TEST(DevServerLimits, AnAnswerThatTakesLongerThanTheLimitStillGoesOut) {
  DevServerOptions options;
  // The time limit bounds how long a request may take to come in. A scripted answer delayed 1 s,
  // well past 300 ms, must still go out with 200.
  options.requestTimeLimit = 300ms;
  DevServer server(options);
  ASSERT_TRUE(server.start()) << server.startError();
  server.enqueueAnswer("Slow", {200, R"({"late": true})", 1s});
  const auto outcome = post(server.baseURL() + "Slow", "{}");
  EXPECT_EQ(outcome.statusCode, 200);
  // And the same connection's next request is watched afresh.
  EXPECT_EQ(post(server.baseURL() + "Test/protected", "{}").statusCode, 401);
}

TEST(DevServerLimits, ABodyPastTheLimitIsAnswered413AndNeverRecorded) {
  tests::LocalDevServer local;
  // The default bodyLimit: a body one byte larger gets 413, while one exactly at the limit is
  // accepted and reaches the 404 for the unknown path.
  const std::size_t limit = DevServerOptions{}.bodyLimit;
  const struct {
    std::size_t size;
    int status;
  } cases[] = {{limit + 1, 413}, {limit, 404}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const auto outcome = post(local.url("Large"), std::string(c.size, ' '));
    EXPECT_EQ(outcome.statusCode, c.status);
  }
  EXPECT_EQ(local.server().requestsTo("Large").size(), 1u) << "only the body within the limit";
}

TEST(DevServerLimits, TheRecordKeepsABoundedPartOfEachBody) {
  tests::LocalDevServer local;
  // The Notes text alone is kKeptBody characters long, so the whole body exceeds kKeptBody. The
  // record keeps the full size in bodySize but only the first kKeptBody characters in body, and a
  // truncated body does not parse as JSON.
  const std::string large =
      R"({"Notes": ")" + std::string(RecordedRequest::kKeptBody, 'n') + R"("})";
  const std::string small = R"({"Notes": "short"})";
  post(local.url("Notes"), large);
  post(local.url("Notes"), small);
  const auto records = local.server().requestsTo("Notes");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].bodySize, large.size());
  EXPECT_EQ(records[0].body, large.substr(0, RecordedRequest::kKeptBody));
  EXPECT_EQ(records[0].json, std::nullopt) << "a body cut short is no JSON";
  EXPECT_EQ(records[1].bodySize, small.size());
  EXPECT_EQ(records[1].body, small);
  ASSERT_TRUE(records[1].json);
  EXPECT_EQ((*records[1].json)["Notes"], "short");
}

}  // namespace
