#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <thread>

#include "devserver/ndt7/NDT7Server.h"
#include "devserver/ndt7/TestCertificateAuthority.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ndt7/NDT7Test.h"
#include "tests/support/Signal.h"
#include "tests/support/TcpConnections.h"
#include "tests/support/TempHome.h"

namespace {

using namespace platform::ndt7;
using tallowmere::devserver::NDT7Fault;
using tallowmere::devserver::NDT7Server;
using tallowmere::devserver::NDT7ServerOptions;
using tallowmere::devserver::TestCredentials;

// One delegate call. Only the fields its type uses are filled: origin and record for a
// measurement, failure for an error.
struct Event {
  enum Type { running, stopped, measurement, error } type;
  NDT7TestKind kind;
  std::optional<NDT7MeasurementOrigin> origin;
  NDT7Measurement record;
  std::optional<platform::Error> failure;
};

// Records every delegate call, checking that each comes on the main queue.
class Recorder : public NDT7TestInteraction {
 public:
  void test(NDT7TestKind kind, bool isRunning) override {
    // Running and stopped arrive through one method and are told apart by isRunning.
    record({isRunning ? Event::running : Event::stopped, kind, {}, {}, {}});
  }
  void measurement(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                   const NDT7Measurement& measurement) override {
    record({Event::measurement, kind, origin, measurement, {}});
  }
  void error(NDT7TestKind kind, const platform::Error& failure) override {
    record({Event::error, kind, {}, {}, failure});
    // Called after the error is recorded and within the delegate call itself, so a test can react
    // the way a screen would.
    if (onError) onError();
  }

  std::vector<Event> events;
  // Set to false for good by the first call that comes off the main thread.
  bool allOnMainQueue = true;
  std::function<void()> onError;

  // running/stopped/error calls as "download+", "download-", "download!".
  std::vector<std::string> states() const {
    std::vector<std::string> names;
    for (const auto& event : events) {
      if (event.type == Event::measurement) continue;
      const char* mark = event.type == Event::running   ? "+"
                         : event.type == Event::stopped ? "-"
                                                        : "!";
      names.push_back(std::string(name(event.kind)) + mark);
    }
    return names;
  }
  // Keeps the measurements of one origin and kind, in the order they were delivered.
  std::vector<NDT7Measurement> measurements(NDT7MeasurementOrigin origin, NDT7TestKind kind) const {
    std::vector<NDT7Measurement> found;
    for (const auto& event : events) {
      if (event.type == Event::measurement && event.origin == origin && event.kind == kind)
        found.push_back(event.record);
    }
    return found;
  }

 private:
  void record(Event event) {
    if (!platform::dispatch::isMainThread()) allOnMainQueue = false;
    events.push_back(std::move(event));
  }
};

class NDT7ClientTest : public ::testing::Test {
 protected:
  // A 1.5 s subtest keeps runs short. The authority certificate is written to the file that every
  // run's settings name as its trust anchors.
  void SetUp() override {
    NDT7ServerOptions options;
    options.duration = std::chrono::milliseconds(1500);
    server = std::make_unique<NDT7Server>(options);
    ASSERT_TRUE(server->start()) << server->startError();
    caFile = home.path() / "ndt7-ca.pem";
    ASSERT_TRUE(server->writeAuthorityCertificate(caFile));
  }

  // Each run trusts this server's authority and uses an ioTimeout of 5, below the default of 7
  // checked at the end of this file.
  NDT7Settings settings(const std::string& locateURL) const {
    NDT7Settings settings;
    settings.locateURL = locateURL;
    settings.extraTrustAnchorsFile = caFile.string();
    settings.timeouts.ioTimeout = 5;
    return settings;
  }

  // Starts a test and pumps the main queue until its completion ran.
  void run(NDT7Settings given, bool download = true, bool upload = true) {
    test = std::make_unique<NDT7Test>(std::move(given));
    test->setDelegate(recorder);
    // The completion counts each of its calls, so a second completion would show as completions
    // equal to 2.
    test->startTest(download, upload, [this](std::optional<platform::Error> error) {
      ++completions;
      outcome = error;
    });
    // An ASSERT inside a helper returns only from the helper. The test goes on, so later checks
    // also fail on a run that never completed.
    ASSERT_TRUE(mainQueue().runUntil([this] { return completions > 0; }, std::chrono::seconds(20)));
  }

  // A fresh recorder for the next run, which Locate sends to this server's wss or ws URLs.
  void startOver(bool secure) {
    recorder = std::make_shared<Recorder>();
    completions = 0;
    server->setLocateAnswer(200, secure ? server->locateAnswer("localhost", "")
                                        : server->locateAnswer("", "127.0.0.1"));
  }

  // Starts a whole run and returns once the client has measured some download.
  void startUntilDownloading() {
    test = std::make_unique<NDT7Test>(settings(server->locateURL()));
    test->setDelegate(recorder);
    test->startTest(true, true, [this](std::optional<platform::Error> error) {
      ++completions;
      outcome = error;
    });
    // Returns once one client download measurement has arrived, so the run is mid-download when
    // the caller acts.
    ASSERT_TRUE(mainQueue().runUntil(
        [this] {
          return !recorder->measurements(NDT7MeasurementOrigin::client, NDT7TestKind::download)
                      .empty();
        },
        std::chrono::seconds(10)));
  }

  // Ends the test object, which cancels the run and joins its network thread, then runs what
  // that thread posted: a second completion would show by then. Delegate calls still queued are
  // dropped as cancelled, so only what ran before this counts for them.
  void endRun() {
    test.reset();
    mainQueue().drain();
  }

  static platform::dispatch::MainQueue& mainQueue() { return platform::dispatch::mainQueue(); }

  // Gives 0 when the run ended without error, so a comparison with an error code fails instead of
  // reading an empty optional.
  std::int64_t code() const { return outcome ? outcome->code : 0; }

  tests::TempHome home;
  std::unique_ptr<NDT7Server> server;
  std::filesystem::path caFile;
  // Replaced between the cases of one test so each case starts with no events; run hands the
  // current recorder to the new test object.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::unique_ptr<NDT7Test> test;
  int completions = 0;
  std::optional<platform::Error> outcome;
};

TEST_F(NDT7ClientTest, AFullRunOverTrustedTlsReportsBothSubtestsInOrderOnTheMainQueue) {
  run(settings(server->secureLocateURL()));
  // Read before endRun destroys the test object.
  const auto chosen = test->settings().currentServer;
  endRun();

  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(outcome) << outcome->debugDescription();
  EXPECT_TRUE(recorder->allOnMainQueue);
  EXPECT_EQ(recorder->states(),
            (std::vector<std::string>{"download+", "download-", "upload+", "upload-"}));

  for (const auto kind : {NDT7TestKind::download, NDT7TestKind::upload}) {
    SCOPED_TRACE(name(kind));
    const auto client = recorder->measurements(NDT7MeasurementOrigin::client, kind);
    ASSERT_GE(client.size(), 2u);
    // Client measurements must strictly advance in elapsed time and never lose bytes.
    for (std::size_t at = 1; at < client.size(); ++at) {
      EXPECT_GT(*client[at].appInfo->elapsedTime, *client[at - 1].appInfo->elapsedTime);
      EXPECT_GE(*client[at].appInfo->numBytes, *client[at - 1].appInfo->numBytes);
    }
    EXPECT_GT(*client.back().appInfo->numBytes, 0);
    EXPECT_EQ(client.back().origin, NDT7MeasurementOrigin::client);

    const auto fromServer = recorder->measurements(NDT7MeasurementOrigin::server, kind);
    ASSERT_FALSE(fromServer.empty());
    const auto& last = fromServer.back();
    ASSERT_TRUE(last.tcpInfo);
    EXPECT_GT(last.tcpInfo->elapsedTime.value_or(0), 0);
    // The server reports a download by the bytes the client acknowledged, and an upload by the
    // bytes it received.
    if (kind == NDT7TestKind::download) {
      EXPECT_GT(last.tcpInfo->bytesAcked.value_or(0), 0);
    } else {
      EXPECT_GT(last.tcpInfo->bytesReceived.value_or(0), 0);
    }
    // The server's first measurement carries the connection details.
    EXPECT_TRUE(fromServer.front().connectionInfo);
  }

  ASSERT_TRUE(chosen);
  // The chosen server's machine and location must match what the local server's Locate answer
  // names.
  EXPECT_EQ(chosen->machine, "ndt7-local");
  EXPECT_EQ(chosen->location->city, "Loopback");
  EXPECT_EQ(chosen->location->country, "ZZ");

  const auto upgrades = server->upgradeRequests();
  ASSERT_EQ(upgrades.size(), 2u);
  // rfind(prefix, 0) == 0 is a starts-with test; the download request carries the access token and
  // the client name.
  EXPECT_EQ(upgrades[0].target.rfind("/ndt/v7/download?access_token=local&client_name=", 0), 0u);
  EXPECT_EQ(upgrades[1].target.rfind("/ndt/v7/upload?", 0), 0u);
  for (const auto& upgrade : upgrades) {
    EXPECT_EQ(upgrade.protocol, "net.measurementlab.ndt.v7");
    EXPECT_EQ(upgrade.userAgent.rfind("tallowmere-ndt7/", 0), 0u);
  }
}

TEST_F(NDT7ClientTest, PlainWebSocketServesThisMachine) {
  server->setLocateAnswer(200, server->locateAnswer("", "127.0.0.1"));
  run(settings(server->locateURL()), true, false);
  EXPECT_FALSE(outcome) << outcome->debugDescription();
  EXPECT_EQ(recorder->states(), (std::vector<std::string>{"download+", "download-"}));
  EXPECT_FALSE(
      recorder->measurements(NDT7MeasurementOrigin::client, NDT7TestKind::download).empty());
}

TEST_F(NDT7ClientTest, TlsFailsForAnUntrustedCertificateOrAnotherHostName) {
  // Credentials from a different authority, also issued for localhost, so in the first case only
  // the trust anchor differs.
  const auto stranger = TestCredentials::make("localhost");
  ASSERT_TRUE(stranger);
  const auto strangerFile = home.path() / "other-ca.pem";
  // writeFileAtomically reports success with a false-like result.
  ASSERT_FALSE(platform::writeFileAtomically(strangerFile, stranger->authorityCertificate));

  struct Case {
    const char* name;
    std::string trustAnchors;
    std::string secureHost;
  };
  // In the second case the certificate names localhost, while the wss URL uses 127.0.0.1.
  const Case cases[] = {
      {"untrusted authority", strangerFile.string(), "localhost"},
      {"name not in the certificate", caFile.string(), "127.0.0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder = std::make_shared<Recorder>();
    completions = 0;
    server->setLocateAnswer(200, server->locateAnswer(c.secureHost, ""));
    auto given = settings(server->locateURL());
    given.extraTrustAnchorsFile = c.trustAnchors;
    run(given);
    EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::tlsFailed));
    // The error arrives between the start and the stop of the download subtest.
    EXPECT_EQ(recorder->states(),
              (std::vector<std::string>{"download+", "download!", "download-"}));
  }
  // No WebSocket upgrade reached the server, so both failures happened before the upgrade request.
  EXPECT_TRUE(server->upgradeRequests().empty());
}

TEST_F(NDT7ClientTest, PlainWebSocketToAnotherHostIsRefusedBeforeConnecting) {
  // A ws URL for a host that is not this machine is refused: the error comes with no start or
  // stop, and no server is chosen.
  server->setLocateAnswer(200, server->locateAnswer("", "ndt7.example"));
  run(settings(server->locateURL()));
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::insecureURL));
  EXPECT_EQ(recorder->states(), (std::vector<std::string>{"download!"}));
  EXPECT_FALSE(test->settings().currentServer);
}

TEST_F(NDT7ClientTest, LocateAnswersWithoutAServerEndTheRunBeforeAnySubtest) {
  struct Case {
    int status;
    std::string body;
    NDT7ErrorCode code;
  };
  // A 204 or an empty list means no server; a cut-off body or a 503 means Locate failed. 3 << 20
  // is 3 MiB of spaces, three times the limit, and the answer behind them would otherwise parse,
  // since JSON allows leading whitespace.
  const Case cases[] = {
      {204, "", NDT7ErrorCode::noServer},
      {200, R"({"results": []})", NDT7ErrorCode::noServer},
      {200, R"({"results": [{"machine": )", NDT7ErrorCode::locateFailed},
      {503, R"({"error": "busy"})", NDT7ErrorCode::locateFailed},
      // A usable result, but past the 1 MiB an answer may take.
      {200, std::string(3 << 20, ' ') + server->defaultLocateAnswer(), NDT7ErrorCode::locateFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 40));
    recorder = std::make_shared<Recorder>();
    completions = 0;
    server->setLocateAnswer(c.status, c.body);
    run(settings(server->locateURL()));
    EXPECT_EQ(code(), static_cast<std::int64_t>(c.code));
    // A Locate failure is reported against download, the first subtest, which never starts.
    EXPECT_EQ(recorder->states(), (std::vector<std::string>{"download!"}));
  }
  // Plain http only reaches Locate on this machine.
  recorder = std::make_shared<Recorder>();
  completions = 0;
  // Locate over plain http to another host gets the same refusal.
  run(settings("http://locate.example/v2/nearest/ndt/ndt7"));
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::insecureURL));
}

TEST_F(NDT7ClientTest, CancelMidDownloadCompletesOnceAndCallsNothingMore) {
  startUntilDownloading();
  test->cancel();
  // Events seen right after the first cancel; the second cancel and the rest of the run must add
  // none.
  const std::size_t seen = recorder->events.size();
  test->cancel();
  ASSERT_TRUE(mainQueue().runUntil([this] { return completions > 0; }, std::chrono::seconds(5)));
  endRun();

  EXPECT_EQ(completions, 1);
  EXPECT_EQ(recorder->events.size(), seen);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::cancelled));
  std::string description = outcome->localizedDescription;
  // Lowercased so that the check does not depend on the description's capital letters.
  std::transform(description.begin(), description.end(), description.begin(), ::tolower);
  EXPECT_NE(description.find("test cancelled"), std::string::npos);
}

TEST_F(NDT7ClientTest, CancelClosesTheConnectionAtOnce) {
  startUntilDownloading();
  // The kernel's table is read in pieces while other tests' connections come and go: a read can
  // miss a row, so the count is awaited rather than read once.
  ASSERT_TRUE(tests::eventually([this] { return tests::openTcpConnections(server->port()) == 2; },
                                std::chrono::seconds(3)));
  test->cancel();
  // The test object is still held, as the screen holds it.
  EXPECT_TRUE(tests::eventually([this] { return tests::openTcpConnections(server->port()) == 0; },
                                std::chrono::seconds(3)));
  ASSERT_TRUE(mainQueue().runUntil([this] { return completions > 0; }, std::chrono::seconds(5)));
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::cancelled));
}

TEST_F(NDT7ClientTest, CancelFromAnotherThreadOrBeforeTheStartCompletesOnce) {
  test = std::make_unique<NDT7Test>(settings(server->locateURL()));
  test->setDelegate(recorder);
  // Cancelled before the start: the run completes as cancelled without a single delegate call.
  test->cancel();
  test->startTest(true, true, [this](std::optional<platform::Error> error) {
    ++completions;
    outcome = error;
  });
  ASSERT_TRUE(mainQueue().runUntil([this] { return completions > 0; }, std::chrono::seconds(5)));
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::cancelled));
  EXPECT_TRUE(recorder->events.empty());

  recorder = std::make_shared<Recorder>();
  completions = 0;
  test = std::make_unique<NDT7Test>(settings(server->locateURL()));
  test->setDelegate(recorder);
  test->startTest(true, true, [this](std::optional<platform::Error> error) {
    ++completions;
    outcome = error;
  });
  ASSERT_TRUE(
      mainQueue().runUntil([this] { return !recorder->events.empty(); }, std::chrono::seconds(10)));
  // The cancels come from another thread once the run has made its first delegate call.
  std::thread canceller([this] {
    test->cancel();
    test->cancel();
  });
  canceller.join();
  const std::size_t seen = recorder->events.size();
  ASSERT_TRUE(mainQueue().runUntil([this] { return completions > 0; }, std::chrono::seconds(5)));
  endRun();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(recorder->events.size(), seen);
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::cancelled));
}

TEST_F(NDT7ClientTest, AStalledServerTimesOutAndThatErrorOutlivesTheCancel) {
  server->setFault(NDT7Fault::stall);
  auto given = settings(server->locateURL());
  // A 0.4 ioTimeout against a server that stalls makes the time-out come quickly.
  given.timeouts.ioTimeout = 0.4;
  // As the speed test screen does: an error cancels the test.
  recorder->onError = [this] { test->cancel(); };
  run(given);
  endRun();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::timedOut));
  // No download- follows, because the cancel made from onError stops later delegate calls; the
  // completion still reports timedOut, not cancelled.
  EXPECT_EQ(recorder->states(), (std::vector<std::string>{"download+", "download!"}));
}

TEST_F(NDT7ClientTest, AnUploadWhoseWritesGoThroughIsNoStallThoughTheServerSendsNothingBack) {
  server->setFault(NDT7Fault::silentUpload);
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "wss" : "ws");
    startOver(secure);
    // No measurement and no pong for longer than the client waits for progress.
    auto given = settings(server->locateURL());
    // Writes that go through count as progress, so the upload runs to its end without an error
    // despite the 0.5 ioTimeout.
    given.timeouts.ioTimeout = 0.5;
    run(given, false, true);
    EXPECT_FALSE(outcome) << outcome->debugDescription();
    EXPECT_EQ(recorder->states(), (std::vector<std::string>{"upload+", "upload-"}));
    EXPECT_FALSE(
        recorder->measurements(NDT7MeasurementOrigin::client, NDT7TestKind::upload).empty());
  }
}

TEST_F(NDT7ClientTest, AnUploadThatCanNoLongerWriteTimesOut) {
  server->setFault(NDT7Fault::stall);
  auto given = settings(server->locateURL());
  given.timeouts.ioTimeout = 0.4;
  run(given, false, true);
  endRun();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(code(), static_cast<std::int64_t>(NDT7ErrorCode::timedOut));
  // Nothing cancels here, unlike in the stalled download, so the stop is still delivered after the
  // error.
  EXPECT_EQ(recorder->states(), (std::vector<std::string>{"upload+", "upload!", "upload-"}));
}

// The most a server that reads nothing can have taken of an upload: its receive buffer, which
// keeps its initial size while nothing is read.
std::int64_t initialReceiveBuffer() {
  // The file holds three numbers: minimum, initial and maximum. The second is returned; if the
  // file cannot be read it stays 0, which fails the caller's check.
  std::ifstream sizes("/proc/sys/net/ipv4/tcp_rmem");
  std::int64_t least = 0;
  std::int64_t initial = 0;
  sizes >> least >> initial;
  return initial;
}

TEST_F(NDT7ClientTest, AnUploadCountsWhatTheServerTookNotWhatStillWaitsInTheSendQueue) {
  const auto serverCanHold = initialReceiveBuffer();
  ASSERT_GT(serverCanHold, 0);
  server->setFault(NDT7Fault::stall);
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "wss" : "ws");
    startOver(secure);
    // Writes go through until the send queue is full (megabytes on loopback), each measured.
    auto given = settings(server->locateURL());
    given.timeouts.ioTimeout = 0.4;
    given.timeouts.measurement = 0;
    run(given, false, true);
    endRun();
    const auto sent = recorder->measurements(NDT7MeasurementOrigin::client, NDT7TestKind::upload);
    ASSERT_FALSE(sent.empty());
    std::int64_t mostCounted = 0;
    for (const auto& measurement : sent) {
      ASSERT_TRUE(measurement.appInfo && measurement.appInfo->numBytes);
      mostCounted = std::max(mostCounted, *measurement.appInfo->numBytes);
    }
    // The most ever counted stays within what the server's buffer could take, so bytes still
    // queued locally are not counted as sent.
    EXPECT_LE(mostCounted, serverCanHold);
  }
}

TEST_F(NDT7ClientTest, ServerFaultsEndTheSubtestAsTheProtocolSays) {
  struct Case {
    const char* name;
    NDT7Fault fault;
    std::optional<NDT7ErrorCode> code;
    std::vector<std::string> states;
  };
  // A missing sub-protocol fails the handshake and an oversize message fails the transfer. Both
  // end the download with an error between its start and stop, and the run ends there.
  const Case cases[] = {
      {"no sub-protocol",
       NDT7Fault::noSubprotocol,
       NDT7ErrorCode::handshakeFailed,
       {"download+", "download!", "download-"}},
      {"oversize message",
       NDT7Fault::oversizeMessage,
       NDT7ErrorCode::transferFailed,
       {"download+", "download!", "download-"}},
      // A close without a close frame ends the subtest; the run goes on.
      {"abrupt close",
       NDT7Fault::abruptClose,
       std::nullopt,
       {"download+", "download-", "upload+", "upload-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder = std::make_shared<Recorder>();
    completions = 0;
    server->setFault(c.fault);
    // Every case uses the wss address.
    run(settings(server->secureLocateURL()));
    EXPECT_EQ(outcome.has_value(), c.code.has_value());
    if (c.code) {
      EXPECT_EQ(code(), static_cast<std::int64_t>(*c.code));
    }
    EXPECT_EQ(recorder->states(), c.states);
  }
}

TEST_F(NDT7ClientTest, AServerThatSendsItsCloseButNeverHangsUpStillEndsTheSubtestWithItsFigures) {
  server->setFault(NDT7Fault::closeKeepsConnection);
  for (const auto kind : {NDT7TestKind::download, NDT7TestKind::upload}) {
    for (const bool secure : {false, true}) {
      SCOPED_TRACE(std::string(name(kind)) + (secure ? " wss" : " ws"));
      startOver(secure);
      // run() gives up 5 s after the subtest's deadline.
      auto given = settings(server->locateURL());
      // A client stuck waiting for the server to hang up would end only at this deadline, which
      // run still allows.
      given.timeouts.downloadTimeout = given.timeouts.uploadTimeout = 15;
      run(given, kind == NDT7TestKind::download, kind == NDT7TestKind::upload);
      EXPECT_FALSE(outcome) << outcome->debugDescription();
      const std::string kindName = name(kind);
      EXPECT_EQ(recorder->states(), (std::vector<std::string>{kindName + "+", kindName + "-"}));
      EXPECT_FALSE(recorder->measurements(NDT7MeasurementOrigin::client, kind).empty());
      // The client hung up: the server sees its connection end.
      EXPECT_TRUE(
          tests::eventually([this] { return tests::openTcpConnections(server->port()) == 0; },
                            std::chrono::seconds(3)));
    }
  }
}

TEST_F(NDT7ClientTest, AgainstAServerThatWouldGoOnTheClientEndsBothSubtestsCleanly) {
  NDT7ServerOptions options;
  // This server would go on for 60 s, far past run's 20 s limit, so both subtests must end on the
  // client's side.
  options.duration = std::chrono::seconds(60);
  NDT7Server patient(options);
  ASSERT_TRUE(patient.start()) << patient.startError();
  const auto patientCa = home.path() / "patient-ca.pem";
  ASSERT_TRUE(patient.writeAuthorityCertificate(patientCa));
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "wss" : "ws");
    recorder = std::make_shared<Recorder>();
    completions = 0;
    patient.setLocateAnswer(200, secure ? patient.locateAnswer("localhost", "")
                                        : patient.locateAnswer("", "127.0.0.1"));
    auto given = settings(patient.locateURL());
    given.extraTrustAnchorsFile = patientCa.string();
    // The client's ends come long before the server's: a download time-out, the upload's time.
    given.timeouts.downloadTimeout = 1;
    given.uploadDuration = 1;
    run(given);
    EXPECT_FALSE(outcome) << outcome->debugDescription();
    EXPECT_EQ(recorder->states(),
              (std::vector<std::string>{"download+", "download-", "upload+", "upload-"}));
    EXPECT_FALSE(
        recorder->measurements(NDT7MeasurementOrigin::client, NDT7TestKind::upload).empty());
  }
}

TEST_F(NDT7ClientTest, DefaultSettingsComeFromTheAppHome) {
  // Stored discovery settings would replace the defaults, so the file is removed first; remove
  // only returns false when the file is absent.
  std::filesystem::remove(platform::AppHome::shared().preferences() / "SpeedTestSettings.json");
  NDT7Settings defaults;
  EXPECT_EQ(defaults.locateURL, "https://locate.measurementlab.net/v2/nearest/ndt/ndt7");
  EXPECT_TRUE(defaults.extraTrustAnchorsFile.empty());
  EXPECT_EQ(defaults.timeouts.measurement, 0.25);
  EXPECT_EQ(defaults.timeouts.ioTimeout, 7);
  EXPECT_EQ(defaults.timeouts.downloadTimeout, 15);
  EXPECT_EQ(defaults.timeouts.uploadTimeout, 15);
  EXPECT_EQ(defaults.headers, (std::map<std::string, std::string>{
                                  {"Sec-WebSocket-Protocol", "net.measurementlab.ndt.v7"}}));

  // store writes the file, and a freshly made NDT7Settings then reads back the stored URL and
  // trust anchors.
  ASSERT_TRUE((NDT7DiscoverySettings{server->locateURL(), caFile.string()}.store()));
  NDT7Settings local;
  EXPECT_EQ(local.locateURL, server->locateURL());
  EXPECT_EQ(local.extraTrustAnchorsFile, caFile.string());
}

}  // namespace
