// Throughput of the ndt7 client against the local ndt7 server over loopback TLS, each subtest
// against a raw loopback TCP transfer of the same number of bytes measured in the same run. The
// "ratio" counter is the client's rate over the raw rate; the download should reach 0.5.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench/BenchHome.h"
#include "devserver/ndt7/NDT7Server.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ndt7/NDT7Test.h"

namespace {

using namespace platform::ndt7;
using Clock = std::chrono::steady_clock;

// Constructed during static initialization, so AppHome points at the temp folder before the server
// or client writes anything; the folder is removed at exit.
const bench::BenchHome home;

const std::filesystem::path& benchHome() { return home.path(); }

// Seconds a plain TCP connection on 127.0.0.1 takes to carry `bytes` from one thread to another.
double rawLoopbackSeconds(std::int64_t bytes) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The address has port 0, so bind lets the kernel pick a free port, and getsockname writes the
  // chosen port back into `address` for the connect below.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    std::abort();
  // The sender writes 1 MiB chunks and cuts the last one to what is left; for example, 2.5 MiB
  // goes as 1, 1 and 0.5 MiB. A failed write stops it early.
  std::thread sender([listener, bytes] {
    const int connection = ::accept(listener, nullptr, nullptr);
    std::vector<char> chunk(1 << 20, 'x');
    for (std::int64_t left = bytes; left > 0;) {
      const auto written =
          ::write(connection, chunk.data(),
                  static_cast<std::size_t>(std::min<std::int64_t>(left, chunk.size())));
      if (written <= 0) break;
      left -= written;
    }
    ::close(connection);
  });
  // The clock starts before connect, so connection setup is part of the raw figure.
  const auto start = Clock::now();
  const int receiver = ::socket(AF_INET, SOCK_STREAM, 0);
  if (::connect(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  std::vector<char> chunk(1 << 20);
  // A read of 0 or less ends the loop, so a transfer cut short is timed as far as it got.
  for (std::int64_t received = 0; received < bytes;) {
    const auto count = ::read(receiver, chunk.data(), chunk.size());
    if (count <= 0) break;
    received += count;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ::close(receiver);
  // The sender is joined before the listener is closed, so the thread has finished with it.
  sender.join();
  ::close(listener);
  return seconds;
}

// Remembers the client's last own measurement of the subtest.
class LastClientMeasurement : public NDT7TestInteraction {
 public:
  explicit LastClientMeasurement(NDT7TestKind kind) : kind_(kind) {}
  void test(NDT7TestKind, bool) override {}
  void measurement(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                   const NDT7Measurement& measurement) override {
    // Only the client's own measurements of the chosen kind that carry app info count; each
    // overwrites the previous one, so after the run `last` holds the final one.
    if (origin == NDT7MeasurementOrigin::client && kind == kind_ && measurement.appInfo)
      last = *measurement.appInfo;
  }
  void error(NDT7TestKind, const platform::Error&) override {}
  NDT7AppInfo last;

 private:
  NDT7TestKind kind_;
};

void subtestAgainstRawTcp(benchmark::State& state, NDT7TestKind kind) {
  benchHome();
  tallowmere::devserver::NDT7ServerOptions options;
  // The server runs each subtest for 2 seconds, and the client's upload is set to match.
  options.duration = std::chrono::seconds(2);
  tallowmere::devserver::NDT7Server server(options);
  if (!server.start()) {
    state.SkipWithError(server.startError().c_str());
    return;
  }
  const auto authority = benchHome() / "ndt7-ca.pem";
  server.writeAuthorityCertificate(authority);
  double clientRate = 0;
  double rawRate = 0;
  for (auto _ : state) {
    NDT7Settings settings;
    settings.locateURL = server.locateURL();
    settings.extraTrustAnchorsFile = authority.string();
    settings.uploadDuration = 2;
    NDT7Test test(settings);
    auto recorder = std::make_shared<LastClientMeasurement>(kind);
    test.setDelegate(recorder);
    bool done = false;
    std::optional<platform::Error> failure;
    // Exactly one of the two flags is true, so each benchmark runs only its own subtest.
    test.startTest(kind == NDT7TestKind::download, kind == NDT7TestKind::upload,
                   [&](std::optional<platform::Error> error) {
                     done = true;
                     failure = error;
                   });
    platform::dispatch::mainQueue().runUntil([&] { return done; }, std::chrono::seconds(30));
    // A run that times out or fails leaves the fields empty, so the benchmark is skipped with a
    // reason instead of dividing by nothing.
    if (failure || !recorder->last.numBytes || !recorder->last.elapsedTime) {
      state.SkipWithError(failure ? failure->debugDescription().c_str() : "no measurement");
      return;
    }
    const auto bytes = *recorder->last.numBytes;
    // Elapsed time is in microseconds, so 100,000,000 bytes over 2,000,000 µs gives 50,000,000
    // bytes per second.
    clientRate =
        static_cast<double>(bytes) / (static_cast<double>(*recorder->last.elapsedTime) / 1e6);
    // The raw transfer carries exactly the client's byte count right after it, so the ratio
    // compares equal amounts.
    rawRate = static_cast<double>(bytes) / rawLoopbackSeconds(bytes);
  }
  // The counters come from the last iteration, which with Iterations(1) is the only one; dividing
  // by 1e6 turns bytes per second into MB/s.
  state.counters["client_MBps"] = clientRate / 1e6;
  state.counters["raw_tcp_MBps"] = rawRate / 1e6;
  state.counters["ratio"] = clientRate / rawRate;
}

void BM_NDT7DownloadVsRawTcp(benchmark::State& state) {
  subtestAgainstRawTcp(state, NDT7TestKind::download);
}
void BM_NDT7UploadVsRawTcp(benchmark::State& state) {
  subtestAgainstRawTcp(state, NDT7TestKind::upload);
}

BENCHMARK(BM_NDT7DownloadVsRawTcp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NDT7UploadVsRawTcp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
