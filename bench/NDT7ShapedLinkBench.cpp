// The speed test's figures on a link shaped to 50 Mbit/s: loopback in a network namespace of the
// program's own, with an MTU of 1500 and a token bucket. Such a link carries at most
// 50 × 1448 / 1514 = 47.8 Mbit/s of TCP payload. Each repetition is one full run against the
// local ndt7 server; "download_Mbps" and "upload_Mbps" are the figures the speed test screens
// show (the last measurement of either side that gives one), "upload_client_Mbps" and
// "upload_server_Mbps" the last of each side alone. It needs unprivileged user namespaces and
// iproute2's `ip` and `tc`; without them it says why and measures nothing.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchHome.h"
#include "devserver/ndt7/NDT7Server.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ndt7/NDT7Speed.h"
#include "platform/ndt7/NDT7Test.h"

extern char** environ;

namespace {

using namespace platform::ndt7;

const bench::BenchHome home;

constexpr double kLinkPayloadMbps = 50.0 * 1448 / 1514;

bool writeFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

// Runs a program found on the PATH (or in /usr/sbin, /sbin); true when it exits with 0.
bool runs(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string path = "PATH=/usr/sbin:/sbin:/usr/bin:/bin";
  char* environment[] = {path.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environment) != 0)
    return false;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Moves this process into a user and network namespace of its own and shapes its loopback.
// Done once, before any thread starts: a process with threads can't enter a user namespace.
// Empty when it went well, else why not.
std::string shapeLoopback() {
  const auto uid = ::getuid();
  const auto gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
    return "no user and network namespace of our own (unshare: " +
           std::string(std::strerror(errno)) + ")";
  if (!writeFile("/proc/self/setgroups", "deny") ||
      !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
    return "can't map this user into the namespace";
  if (!runs({"ip", "link", "set", "lo", "mtu", "1500", "up"}))
    return "`ip link set lo mtu 1500 up` failed (is iproute2 installed?)";
  if (!runs({"tc", "qdisc", "add", "dev", "lo", "root", "tbf", "rate", "50mbit", "burst", "256kb",
             "latency", "100ms"}))
    return "`tc qdisc add dev lo root tbf ...` failed (is iproute2 installed?)";
  return {};
}

const std::string& shapingError() {
  static const std::string error = shapeLoopback();
  return error;
}

// The figures a speed test screen keeps: for each subtest the last measurement that gives one.
class Figures : public NDT7TestInteraction {
 public:
  void test(NDT7TestKind, bool) override {}
  void measurement(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                   const NDT7Measurement& measurement) override {
    const auto speed = measuredSpeed(origin, kind, measurement);
    if (!speed) return;
    if (kind == NDT7TestKind::download) {
      download = speed;
      return;
    }
    upload = speed;
    (origin == NDT7MeasurementOrigin::client ? uploadClient : uploadServer) = speed;
  }
  void error(NDT7TestKind, const platform::Error&) override {}

  std::optional<double> download, upload, uploadClient, uploadServer;
};

void BM_NDT7OnA50MbitLink(benchmark::State& state) {
  if (!shapingError().empty()) {
    state.SkipWithError(shapingError().c_str());
    return;
  }
  tallowmere::devserver::NDT7Server server;
  if (!server.start()) {
    state.SkipWithError(server.startError().c_str());
    return;
  }
  const auto authority = home.path() / "ndt7-ca.pem";
  server.writeAuthorityCertificate(authority);
  auto figures = std::make_shared<Figures>();
  for (auto _ : state) {
    NDT7Settings settings;
    settings.locateURL = server.locateURL();
    settings.extraTrustAnchorsFile = authority.string();
    NDT7Test test(settings);
    figures = std::make_shared<Figures>();
    test.setDelegate(figures);
    bool done = false;
    std::optional<platform::Error> failure;
    test.startTest(true, true, [&](std::optional<platform::Error> error) {
      done = true;
      failure = error;
    });
    platform::dispatch::mainQueue().runUntil([&] { return done; }, std::chrono::seconds(60));
    if (!done || failure || !figures->download || !figures->upload) {
      state.SkipWithError(failure ? failure->debugDescription().c_str() : "no figures");
      return;
    }
  }
  state.counters["link_Mbps"] = kLinkPayloadMbps;
  state.counters["download_Mbps"] = *figures->download;
  state.counters["upload_Mbps"] = *figures->upload;
  state.counters["upload_client_Mbps"] = figures->uploadClient.value_or(0);
  state.counters["upload_server_Mbps"] = figures->uploadServer.value_or(0);
}

BENCHMARK(BM_NDT7OnA50MbitLink)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace
