/*
 * Tests network classification against a fake /sys/class/net tree built in a temporary home, and
 * the live monitor and telephony info that depend on it. FakeSysClassNet writes the operstate,
 * flags, type and uevent files for each link. reachabilityOf and
 * TelephonyNetworkInfo::machineRadios are then pointed at that root instead of the real one. The
 * system monitor test needs rtnetlink and pumps the main queue until its first report arrives.
 * TelephonyNetworkInfoTest swaps the shared singleton's sysfs root and provider, and puts both
 * back in TearDown.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dispatch/MainQueue.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/RouteNetlink.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "tests/support/TempHome.h"

namespace {

using platform::net::ReachabilityStatus;
namespace fs = std::filesystem;

// A /sys/class/net look-alike in a temp folder.
class FakeSysClassNet {
 public:
  // Everything lives under a sys-class-net folder inside the given root, so each TempHome gets its
  // own tree.
  explicit FakeSysClassNet(const fs::path& root) : root_(root / "sys-class-net") {
    fs::create_directories(root_);
  }
  // The defaults describe an up link with eth0's flags and type and an empty uevent. Adding the
  // same name again overwrites its four files.
  void add(const std::string& name, const std::string& operstate = "up",
           const std::string& flags = "0x1003", const std::string& type = "1",
           const std::string& uevent = "") {
    const auto folder = root_ / name;
    fs::create_directories(folder);
    write(folder / "operstate", operstate);
    write(folder / "flags", flags);
    write(folder / "type", type);
    write(folder / "uevent", uevent);
  }
  const fs::path& root() const { return root_; }

 private:
  static void write(const fs::path& file, const std::string& text) {
    // Each value ends in a newline, as sysfs files do, so the reader has to cope with it. The
    // temporary stream is flushed and closed at the end of the statement.
    std::ofstream(file) << text << "\n";
  }
  fs::path root_;
};

TEST(ReachabilityOf, JudgesDefaultRouteInterfacesBySysfs) {
  tests::TempHome home;
  FakeSysClassNet sys(home.path());
  sys.add("eth0");
  sys.add("wlan0", "up", "0x1003", "1", "DEVTYPE=wlan");
  sys.add("wwan0", "up", "0x1091", "519");
  sys.add("rmnet_data0", "up", "0x1091", "530", "INTERFACE=rmnet_data0\nDEVTYPE=wwan");
  sys.add("usb0", "up", "0x1091", "519");
  sys.add("tun0", "unknown", "0x1091", "65534");
  sys.add("eth1", "down", "0x1002");
  sys.add("eth2", "up", "0x1002");  // up in operstate but administratively down
  sys.add("lo", "unknown", "0x9", "772");

  struct Case {
    std::vector<std::string> routes;
    ReachabilityStatus expected;
  };
  // Where several default-route interfaces are given, Ethernet or Wi-Fi wins over cellular.
  // Unusable interfaces are passed over, so eth1 down next to wwan0 still gives cellular. tun0
  // counts even though its operstate is unknown. A name that isn't a plain folder name, even one
  // that would lead back to eth0's folder, counts as not reachable.
  const std::vector<Case> cases = {
      {{}, ReachabilityStatus::notReachable},
      {{"eth0"}, ReachabilityStatus::reachableEthernetOrWiFi},
      {{"wlan0"}, ReachabilityStatus::reachableEthernetOrWiFi},
      {{"tun0"}, ReachabilityStatus::reachableEthernetOrWiFi},
      {{"wwan0"}, ReachabilityStatus::reachableCellular},
      {{"rmnet_data0"}, ReachabilityStatus::reachableCellular},
      {{"usb0"}, ReachabilityStatus::reachableCellular},
      {{"wwan0", "eth0"}, ReachabilityStatus::reachableEthernetOrWiFi},
      {{"eth1"}, ReachabilityStatus::notReachable},
      {{"eth2"}, ReachabilityStatus::notReachable},
      {{"lo"}, ReachabilityStatus::notReachable},
      {{"eth1", "wwan0"}, ReachabilityStatus::reachableCellular},
      {{"gone0"}, ReachabilityStatus::notReachable},
      {{"../sys-class-net/eth0", "..", ""}, ReachabilityStatus::notReachable},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const auto& name : c.routes) label += name + " ";
    // The trace names the route list, so a failing row can be told apart from the others.
    SCOPED_TRACE(label);
    EXPECT_EQ(platform::net::reachabilityOf(c.routes, sys.root()), c.expected);
  }
}

TEST(SystemReachabilityMonitor, ReportsTheCurrentStatusOnTheMainQueueWhenStarted) {
  auto monitor = platform::net::ReachabilityMonitor::createSystemMonitor();
  // createSystemMonitor returns null where rtnetlink can't be used, and the test then ends as
  // skipped rather than failed.
  if (!monitor) GTEST_SKIP() << "no rtnetlink in this environment";
  ASSERT_TRUE(platform::net::defaultRouteInterfaces().has_value());

  auto& main = platform::dispatch::mainQueue();
  main.resetForTesting();
  std::vector<ReachabilityStatus> reports;
  bool onMain = false;
  // The callback records the status and whether it ran on the main thread. runUntil then pumps the
  // main queue for up to five seconds, until the first report arrives.
  ASSERT_TRUE(monitor->startListening([&](ReachabilityStatus status) {
    onMain = platform::dispatch::isMainThread();
    reports.push_back(status);
  }));
  ASSERT_TRUE(main.runUntil([&] { return !reports.empty(); }, std::chrono::seconds(5)));
  // Stop first, then drain, so any reports still on the main queue run while reports and onMain
  // are in scope.
  monitor->stopListening();
  main.drain();

  EXPECT_TRUE(onMain);
  EXPECT_EQ(reports.front(), monitor->currentStatus());
  // The first report must be a real status, not unknown, and must match what currentStatus
  // answers.
  EXPECT_NE(reports.front(), ReachabilityStatus::unknown);
  // Stopping twice, and restarting, are both fine.
  monitor->stopListening();
  // The restarted monitor is destroyed while still listening. Its callback captures nothing, so
  // anything it posts can't touch this test's locals.
  EXPECT_TRUE(monitor->startListening([](ReachabilityStatus) {}));
  monitor.reset();
  main.resetForTesting();
}

TEST(TelephonyNetworkInfo, ReportsAProviderOfUnknownRadioWhileACellularLinkIsUp) {
  struct Case {
    const char* name;
    std::function<void(FakeSysClassNet&)> links;
    bool provider;
  };
  // A cellular link is found by the name wwan0, by DEVTYPE=wwan in uevent, or by the type value
  // 519 on rmnet0. A modem counts only while it is not down, and usb0's unknown operstate is
  // enough.
  const Case cases[] = {
      {"no links", [](FakeSysClassNet&) {}, false},
      {"ethernet and loopback",
       [](FakeSysClassNet& net) {
         net.add("eth0");
         net.add("lo", "unknown", "0x9", "772");
       },
       false},
      {"modem by name", [](FakeSysClassNet& net) { net.add("wwan0"); }, true},
      {"modem by device type",
       [](FakeSysClassNet& net) {
         net.add("eth0");
         net.add("usb0", "unknown", "0x1091", "1", "DEVTYPE=wwan");
       },
       true},
      {"raw-ip modem", [](FakeSysClassNet& net) { net.add("rmnet0", "up", "0x1003", "519"); },
       true},
      {"modem down", [](FakeSysClassNet& net) { net.add("wwan0", "down", "0x1002"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tests::TempHome home;
    FakeSysClassNet net(home.path());
    c.links(net);
    // machineRadios gives an empty optional when no link qualifies. Otherwise it gives one entry
    // of unknown radio under the key shown below.
    const auto radios = platform::net::TelephonyNetworkInfo::machineRadios(net.root());
    if (!c.provider) {
      EXPECT_FALSE(radios);
      continue;
    }
    ASSERT_TRUE(radios);
    EXPECT_EQ(*radios, (platform::net::TelephonyNetworkInfo::RadioMap{
                           {"0000000100", platform::net::unknownRadioAccessTechnology}}));
  }
}

// The shared telephony state is put back whatever a test's checks found.
class TelephonyNetworkInfoTest : public ::testing::Test {
 protected:
  // This runs even when a check fails, so the shared singleton never carries this test's provider
  // or sysfs root into another test.
  void TearDown() override {
    info.setProviderForTesting({});
    info.setSysClassNetForTesting({});
  }

  // Members are initialised in declaration order, so home exists before net is built from its
  // path.
  platform::net::TelephonyNetworkInfo& info = platform::net::TelephonyNetworkInfo::shared();
  tests::TempHome home;
  FakeSysClassNet net{home.path()};
};

TEST_F(TelephonyNetworkInfoTest, AnInjectedProviderAnswersUntilRemoved) {
  using platform::net::TelephonyNetworkInfo;
  net.add("wwan0");
  info.setSysClassNetForTesting(net.root());
  // Without a provider the machine answers: a cellular link of unknown radio.
  const TelephonyNetworkInfo::RadioMap cellular{
      {"0000000100", platform::net::unknownRadioAccessTechnology}};
  // With only the sysfs root set, the answer comes from the fake wwan0 link.
  EXPECT_EQ(info.serviceCurrentRadioAccessTechnology(), cellular);
  info.setProviderForTesting([] {
    return TelephonyNetworkInfo::RadioMap{
        {"0000000100", platform::net::CTRadioAccessTechnologyLTE}};
  });
  // An injected provider takes over from the machine, and its LTE entry comes back as the plain
  // string "CTRadioAccessTechnologyLTE".
  ASSERT_TRUE(info.serviceCurrentRadioAccessTechnology());
  EXPECT_EQ(info.serviceCurrentRadioAccessTechnology()->front().second,
            "CTRadioAccessTechnologyLTE");
  // Setting an empty provider removes it, and the machine's answer returns.
  info.setProviderForTesting({});
  EXPECT_EQ(info.serviceCurrentRadioAccessTechnology(), cellular);
}

}  // namespace
