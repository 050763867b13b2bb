/*
 * Tests the ndt7 message helpers: reading and writing measurement JSON, sizing upload messages,
 * parsing and resolving URLs, and turning a locate answer into a chosen server. Each test feeds
 * fixed strings or counts into a function and compares what comes back. Parsers return an optional
 * or a variant, so failure shows up either as an empty result or as a platform::Error that carries
 * NDT7ErrorDomain and an NDT7ErrorCode.
 */
#include <gtest/gtest.h>

#include "platform/ndt7/NDT7Locate.h"
#include "platform/ndt7/NDT7Payload.h"
#include "platform/ndt7/NDT7Test.h"
#include "platform/ndt7/NDT7Types.h"
#include "platform/ndt7/NDT7URL.h"

namespace {

using namespace platform::ndt7;

// The sample has an extra "Unknown" TCPInfo member and no MinRTT, yet parsing still succeeds and
// minRTT is left empty.
TEST(NDT7MessagesTest, AServerMeasurementIsReadWithEveryRecord) {
  const auto measurement = NDT7Measurement::fromJSON(R"({
    "AppInfo": {"ElapsedTime": 1250000, "NumBytes": 9000000},
    "ConnectionInfo": {"Client": "127.0.0.1:5000", "Server": "127.0.0.1:443", "UUID": "abc"},
    "BBRInfo": {"BW": 800000000, "MinRTT": 120, "ElapsedTime": 1250000},
    "Origin": "server", "Test": "download",
    "TCPInfo": {"BytesAcked": 8000000, "BytesSent": 8500000, "BytesReceived": 300,
                "RTT": 250, "ElapsedTime": 1250001, "Unknown": 7}})");
  ASSERT_TRUE(measurement);
  EXPECT_EQ(measurement->appInfo, (NDT7AppInfo{1250000, 9000000}));
  ASSERT_TRUE(measurement->tcpInfo);
  EXPECT_EQ(measurement->tcpInfo->bytesAcked, 8000000);
  EXPECT_EQ(measurement->tcpInfo->bytesSent, 8500000);
  EXPECT_EQ(measurement->tcpInfo->bytesReceived, 300);
  // TCPInfo's own ElapsedTime (1250001) is kept apart from AppInfo's 1250000, so the two records
  // are read independently.
  EXPECT_EQ(measurement->tcpInfo->elapsedTime, 1250001);
  EXPECT_FALSE(measurement->tcpInfo->minRTT);
  EXPECT_EQ(measurement->bbrInfo->bw, 800000000);
  EXPECT_EQ(measurement->connectionInfo->uuid, "abc");
  EXPECT_EQ(measurement->origin, NDT7MeasurementOrigin::server);
  EXPECT_EQ(measurement->test, NDT7TestKind::download);
  // What it writes reads back the same.
  EXPECT_EQ(NDT7Measurement::fromJSON(measurement->toJSON()), measurement);
}

// A member with the wrong JSON type counts as missing and does not fail the parse: a string
// "ElapsedTime" leaves elapsedTime empty while NumBytes 5 still reads. Only input that is not
// JSON, or whose top level is not an object, makes fromJSON return nothing.
TEST(NDT7MessagesTest, MissingOrMistypedMembersAreAbsent) {
  struct Case {
    const char* text;
    bool parsed;
    bool hasAppInfo;
    bool hasElapsed;
    bool hasBytes;
  };
  // Each row gives the input, whether fromJSON succeeds, whether appInfo is present, and whether
  // elapsedTime and numBytes are present. An array for AppInfo drops the record entirely, while an
  // empty object keeps it with both fields empty.
  const Case cases[] = {
      {"{}", true, false, false, false},
      {R"({"AppInfo": {}})", true, true, false, false},
      {R"({"AppInfo": {"ElapsedTime": "12", "NumBytes": 5}})", true, true, false, true},
      {R"({"AppInfo": [1, 2]})", true, false, false, false},
      {R"({"AppInfo": {"ElapsedTime": 3}, "Origin": 7, "Test": null})", true, true, true, false},
      {"[]", false, false, false, false},
      {"not json", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto measurement = NDT7Measurement::fromJSON(c.text);
    ASSERT_EQ(measurement.has_value(), c.parsed);
    if (!measurement) continue;
    EXPECT_EQ(measurement->appInfo.has_value(), c.hasAppInfo);
    if (measurement->appInfo) {
      EXPECT_EQ(measurement->appInfo->elapsedTime.has_value(), c.hasElapsed);
      EXPECT_EQ(measurement->appInfo->numBytes.has_value(), c.hasBytes);
    }
    // No input carries a usable Origin or Test string, so both stay empty, including Origin 7 and
    // Test null.
    EXPECT_FALSE(measurement->origin);
    EXPECT_FALSE(measurement->test);
  }
}

// The sizer starts at 8192 bytes and doubles only while the current size is below a sixteenth of
// the total sent. After 16 sends of 8192 the total is 131072, a sixteenth of that is 8192, and the
// size stays. One more send makes 139264, whose sixteenth is 8704, so the size doubles to 16384.
TEST(NDT7MessagesTest, UploadMessagesDoubleWhileSmallerThanASixteenthOfWhatWasSent) {
  NDT7MessageSizer sizer;
  EXPECT_EQ(sizer.size(), 8192u);
  for (int message = 0; message < 16; ++message) sizer.sent(sizer.size());
  EXPECT_EQ(sizer.size(), 8192u);  // 16 × 8 KiB: exactly a sixteenth, not less
  sizer.sent(sizer.size());
  EXPECT_EQ(sizer.size(), 16384u);
  while (sizer.total() < (std::int64_t{1} << 40)) sizer.sent(sizer.size());
  // Sending until the total reaches 1 << 40 shows that growth stops at 1 << 24 bytes, which is
  // also the length of randomPayload.
  EXPECT_EQ(sizer.size(), std::size_t{1} << 24);
  EXPECT_EQ(randomPayload().size(), std::size_t{1} << 24);
}

// Parsing lowercases the scheme and host, drops the fragment, keeps the query in target, fills in
// port 443 and target "/" for a bare https URL, and strips the brackets from an IPv6 host. It
// rejects other schemes, an empty host, user info, port 0 or above 65535, spaces, a missing scheme
// and an unclosed bracket.
TEST(NDT7MessagesTest, UrlsAreTakenApartAndPlainOnesOnlyReachThisMachine) {
  const auto url = NDT7URL::parse("WSS://Ndt.Example:4443/ndt/v7/download?access_token=x#frag");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "wss");
  EXPECT_EQ(url->host, "ndt.example");
  EXPECT_EQ(url->port, "4443");
  EXPECT_EQ(url->target, "/ndt/v7/download?access_token=x");
  EXPECT_EQ(url->hostHeader(), "ndt.example:4443");
  EXPECT_EQ(NDT7URL::parse("https://[::1]/v2")->host, "::1");
  EXPECT_EQ(NDT7URL::parse("https://h")->port, "443");
  EXPECT_EQ(NDT7URL::parse("https://h")->target, "/");
  for (const char* bad : {"ftp://h/", "https://", "https://user@h/", "https://h:0/",
                          "https://h:99999/", "https://h /", "h/ndt", "https://[::1/"}) {
    EXPECT_FALSE(NDT7URL::parse(bad)) << bad;
  }
  // A path-only redirect keeps the base URL's host and port and replaces only the target. A
  // scheme-relative "//elsewhere/x", which would change the host, is refused.
  const auto redirected = NDT7URL::resolve(*NDT7URL::parse("https://a:8443/x"), "/v2/other");
  ASSERT_TRUE(redirected);
  EXPECT_EQ(redirected->hostHeader(), "a:8443");
  EXPECT_EQ(redirected->target, "/v2/other");
  EXPECT_FALSE(NDT7URL::resolve(*url, "//elsewhere/x"));

  for (const char* local : {"localhost", "127.0.0.1", "127.8.9.10", "::1", "LOCALHOST"})
    EXPECT_TRUE(isThisMachine(local)) << local;
  for (const char* remote : {"10.0.0.1", "128.0.0.1", "localhost.example", "", "::2"})
    EXPECT_FALSE(isThisMachine(remote)) << remote;
}

// Results with an empty machine or no urls object are dropped, so four entries become two. A city
// that is not a string keeps the location but leaves city empty. chooseTarget takes the first
// server that has both wss download and wss upload URLs and parses them into NDT7URL values.
TEST(NDT7MessagesTest, LocateAnswersGiveTheFirstServerWithUsableUrls) {
  const auto servers = parseLocateAnswer(R"({"results": [
    {"machine": "", "urls": {"wss:///ndt/v7/download": "wss://skipped/ndt/v7/download"}},
    {"machine": "no-urls"},
    {"machine": "mlab1-abc01", "location": {"city": "Turin", "country": "IT"},
     "urls": {"wss:///ndt/v7/download": "wss://ndt-mlab1-abc01/ndt/v7/download?access_token=t",
              "wss:///ndt/v7/upload": "wss://ndt-mlab1-abc01/ndt/v7/upload?access_token=t",
              "ws:///ndt/v7/download": "ws://ndt-mlab1-abc01/ndt/v7/download"}},
    {"machine": "second", "location": {"city": 5},
     "urls": {"wss:///ndt/v7/download": "wss://second/ndt/v7/download"}}]})");
  ASSERT_TRUE(std::holds_alternative<std::vector<NDT7Server>>(servers));
  const auto& list = std::get<std::vector<NDT7Server>>(servers);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].location->city, "Turin");
  EXPECT_EQ(list[0].location->country, "IT");
  EXPECT_FALSE(list[1].location->city);

  const auto target = chooseTarget(list);
  ASSERT_TRUE(std::holds_alternative<NDT7Target>(target));
  EXPECT_EQ(std::get<NDT7Target>(target).server.machine, "mlab1-abc01");
  EXPECT_EQ(std::get<NDT7Target>(target).download.scheme, "wss");
  EXPECT_EQ(std::get<NDT7Target>(target).upload.target, "/ndt/v7/upload?access_token=t");
}

// Text that is not JSON, or not an object, fails in parseLocateAnswer with locateFailed. An object
// with no usable non-empty results array yields no servers, and chooseTarget then reports
// noServer. Plain ws URLs to a remote host give insecureURL, and a wss key whose URL is actually
// ws gives noServer.
TEST(NDT7MessagesTest, UnusableLocateAnswersAreErrors) {
  struct Case {
    const char* body;
    NDT7ErrorCode code;
  };
  const Case cases[] = {
      {"{", NDT7ErrorCode::locateFailed},
      {"[]", NDT7ErrorCode::locateFailed},
      {"{}", NDT7ErrorCode::noServer},
      {R"({"results": []})", NDT7ErrorCode::noServer},
      {R"({"results": "none"})", NDT7ErrorCode::noServer},
      {R"({"results": [{"machine": "m", "urls": {"ws:///ndt/v7/download": "ws://far.example/ndt/v7/download",
                                                  "ws:///ndt/v7/upload": "ws://far.example/ndt/v7/upload"}}]})",
       NDT7ErrorCode::insecureURL},
      {R"({"results": [{"machine": "m", "urls": {"wss:///ndt/v7/download": "ws://m/ndt/v7/download",
                                                  "wss:///ndt/v7/upload": "wss://m/ndt/v7/upload"}}]})",
       NDT7ErrorCode::noServer},
  };
  // The error can come from either stage, so the parse error is used when present and
  // chooseTarget's error otherwise.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto servers = parseLocateAnswer(c.body);
    std::optional<platform::Error> error;
    if (auto* failure = std::get_if<platform::Error>(&servers)) {
      error = *failure;
    } else {
      auto target = chooseTarget(std::get<std::vector<NDT7Server>>(servers));
      ASSERT_TRUE(std::holds_alternative<platform::Error>(target));
      error = std::get<platform::Error>(target);
    }
    // Error codes are held as std::int64_t, so the enum is cast before the comparison.
    EXPECT_EQ(error->code, static_cast<std::int64_t>(c.code));
    EXPECT_EQ(error->domain, NDT7ErrorDomain);
  }
}

}  // namespace
