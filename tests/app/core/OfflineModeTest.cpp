/*
 * Feeds network status reports to the shared reachability manager and checks how the app manager,
 * the user-defaults flags, the forms engine, local notifications and the notification center
 * respond. Offline mode is the OR of a user-forced flag and a network flag kept in the defaults.
 * The fixture authorizes notifications and records every NetworkReachable and NetworkNotReachable
 * post. Each report is followed by `settle()` so that queued main-queue work has run before
 * anything is asserted. The later tests replace the system monitor with a scripted one to cover
 * starting and stopping listening.
 */
#include "app/core/DefaultsKeys.h"
#include "app/core/ReachabilityManager.h"
#include "app/shell/NotificationNames.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using platform::UserDefaults;
using platform::net::ReachabilityStatus;
using platform::notifications::AuthorizationStatus;
using platform::notifications::UserNotificationCenter;
using tallowmere::ReachabilityManager;
using NETWORK_TYPE = tallowmere::AppManager::NETWORK_TYPE;

class OfflineModeTest : public tests::AppStateTest {
 protected:
  OfflineModeTest() {
    // Full authorization lets network-change notices be recorded; `NoticesNeedFullAuthorization`
    // lowers it to show that nothing is sent otherwise.
    UserNotificationCenter::current().setAuthorizationStatus(AuthorizationStatus::authorized);
    for (const char* name : {"NetworkReachable", "NetworkNotReachable"}) {
      tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
          name, [this](const platform::Notification& n) {
            posted.push_back(n.name);
            EXPECT_EQ(n.sender, &reachability);
          }));
    }
  }
  ~OfflineModeTest() override {
    // The observers capture `this`, so they are removed before the fixture goes away.
    for (auto token : tokens) platform::NotificationCenter::defaultCenter().removeObserver(token);
  }

  void report(ReachabilityStatus state) {
    // The manager's change handler is called directly, bypassing any monitor, so the status
    // arrives synchronously and only its follow-up work is queued.
    reachability.networkStatusChanged(state);
    settle();
  }
  void cellular(const char* technology) {
    // The radio map gets a single entry whose technology is the given name, which the following
    // cellular report then reads to choose a network type.
    platform::net::TelephonyNetworkInfo::shared().setProviderForTesting([technology] {
      return platform::net::TelephonyNetworkInfo::RadioMap{{"0000000100", technology}};
    });
    report(ReachabilityStatus::reachableCellular);
  }
  std::vector<platform::notifications::NotificationRequest> notices() {
    return UserNotificationCenter::current().recordedRequests();
  }

  ReachabilityManager& reachability = ReachabilityManager::shared();
  UserDefaults& defaults = UserDefaults::standard();
  std::vector<std::string> posted;
  std::vector<platform::ObserverToken> tokens;
};

TEST_F(OfflineModeTest, EitherFlagMeansOffline) {
  struct Case {
    std::optional<bool> forced, network;
    bool offline;
  };
  const std::vector<Case> cases = {{std::nullopt, std::nullopt, false},
                                   {false, false, false},
                                   {true, false, true},
                                   {false, true, true},
                                   {true, true, true},
                                   {std::nullopt, true, true}};
  for (const auto& c : cases) {
    // Each case starts from empty defaults. An unset flag counts as false, and offline mode holds
    // whenever either flag is true.
    defaults.removePersistentDomain();
    if (c.forced) defaults.setBool("IsForceOfflineModeActive", *c.forced);
    if (c.network) defaults.setBool("IsNetworkOfflineModeActive", *c.network);
    EXPECT_EQ(manager.isOfflineMode(), c.offline);
  }
}

TEST_F(OfflineModeTest, RadioTechnologiesMapToNetworkTypes) {
  namespace net = platform::net;
  // NR maps to fiveG, LTE to fourG, and GPRS, Edge and CDMA1x to twoG. NRNSA, the
  // WCDMA/HSDPA/EVDO/eHRPD group and any unrecognised name such as "SomethingNew" all give threeG.
  const std::vector<std::pair<const char*, NETWORK_TYPE>> cases = {
      {net::CTRadioAccessTechnologyNR, NETWORK_TYPE::fiveG},
      {net::CTRadioAccessTechnologyNRNSA, NETWORK_TYPE::threeG},
      {net::CTRadioAccessTechnologyLTE, NETWORK_TYPE::fourG},
      {net::CTRadioAccessTechnologyGPRS, NETWORK_TYPE::twoG},
      {net::CTRadioAccessTechnologyEdge, NETWORK_TYPE::twoG},
      {net::CTRadioAccessTechnologyCDMA1x, NETWORK_TYPE::twoG},
      {net::CTRadioAccessTechnologyWCDMA, NETWORK_TYPE::threeG},
      {net::CTRadioAccessTechnologyHSDPA, NETWORK_TYPE::threeG},
      {net::CTRadioAccessTechnologyCDMAEVDORevB, NETWORK_TYPE::threeG},
      {net::CTRadioAccessTechnologyeHRPD, NETWORK_TYPE::threeG},
      {"SomethingNew", NETWORK_TYPE::threeG},
  };
  for (const auto& [technology, type] : cases) {
    EXPECT_EQ(ReachabilityManager::networkTypeForRadioTechnology(technology), type) << technology;
  }
}

TEST_F(OfflineModeTest, NetworkTypeNames) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Wi-Fi"}, {2, "2G"}, {3, "3G"}, {4, "4G"}, {5, "5G"}, {6, ""}, {0, ""}, {42, ""}};
  for (const auto& [raw, name] : cases) {
    EXPECT_EQ(tallowmere::AppManager::networkTypeName(static_cast<NETWORK_TYPE>(raw)), name);
  }
}

TEST_F(OfflineModeTest, WiFiThenLteShowsOneNoticeFromWiFiTo4G) {
  // The first report sets the type to Wi-Fi with a count of 1 and produces no notice.
  report(ReachabilityStatus::reachableEthernetOrWiFi);
  EXPECT_EQ(manager.networkChangeCount, 1);
  EXPECT_TRUE(notices().empty());

  // Changing from Wi-Fi to 4G schedules exactly one notice, due after one second, not repeating
  // and with a badge of 1. The count restarts at 1, and the new type is also handed to the forms
  // engine configuration.
  cellular(platform::net::CTRadioAccessTechnologyLTE);
  ASSERT_EQ(notices().size(), 1u);
  const auto notice = notices().front();
  EXPECT_EQ(notice.identifier, "AppNotification");
  EXPECT_EQ(notice.content.title, "Network Changes Detected");
  EXPECT_EQ(notice.content.body, "Network has been changed from: Wi-Fi To 4G");
  EXPECT_EQ(notice.content.badge, 1);
  EXPECT_TRUE(notice.content.defaultSound);
  EXPECT_DOUBLE_EQ(notice.triggerSeconds, 1.0);
  EXPECT_FALSE(notice.repeats);
  EXPECT_EQ(manager.networkChangeCount, 1);
  EXPECT_EQ(manager.networkType(), NETWORK_TYPE::fourG);
  EXPECT_EQ(platform::forms::FormRepositoryConfiguration::sharedInstance().networkType,
            NETWORK_TYPE::fourG);
  // One NetworkReachable post for each reachable report.
  EXPECT_EQ(posted, (std::vector<std::string>{"NetworkReachable", "NetworkReachable"}));
}

TEST_F(OfflineModeTest, SameTypeTwiceGivesNoNoticeThenUnknownDoes) {
  report(ReachabilityStatus::reachableEthernetOrWiFi);
  // A second report of the same type raises `networkChangeCount` to 2 without a notice, so the
  // count measures a run of equal types.
  report(ReachabilityStatus::reachableEthernetOrWiFi);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(manager.networkChangeCount, 2);

  // A change to unknown gives a notice naming the previous type and resets the run to 1.
  report(ReachabilityStatus::unknown);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(notices().front().content.body, "Network has been changed from: Wi-Fi To Unknown");
  EXPECT_EQ(manager.networkChangeCount, 1);
  EXPECT_EQ(manager.networkType(), NETWORK_TYPE::unknown);
}

TEST_F(OfflineModeTest, NoticesNeedFullAuthorization) {
  for (auto status : {AuthorizationStatus::provisional, AuthorizationStatus::denied,
                      AuthorizationStatus::notDetermined}) {
    UserNotificationCenter::current().setAuthorizationStatus(status);
    // Every status other than authorized is tried, each after presetting the count and setting the
    // type directly; none of them records a notice.
    manager.networkChangeCount = 2;
    manager.setNetworkType(NETWORK_TYPE::threeG);
    settle();
  }
  EXPECT_TRUE(notices().empty());
}

TEST_F(OfflineModeTest, CellularWithoutRadioInformationOnlyMarksTheTypeUnknown) {
  defaults.setBool("IsNetworkOfflineModeActive", true);
  // No radio provider is installed in this test, so the cellular report yields the unknown type.
  // The manager still counts as connected, but the path that clears the network flag and posts
  // NetworkReachable is not taken.
  report(ReachabilityStatus::reachableCellular);
  EXPECT_EQ(manager.networkType(), NETWORK_TYPE::unknown);
  EXPECT_EQ(manager.networkChangeCount, 1);
  EXPECT_TRUE(manager.isConnected());
  EXPECT_TRUE(defaults.boolean("IsNetworkOfflineModeActive")) << "setOnline did not run";
  EXPECT_TRUE(posted.empty());
}

TEST_F(OfflineModeTest, CellularOfUnknownRadioSetsTheAppOnline) {
  defaults.setBool("IsNetworkOfflineModeActive", true);
  // An unknown radio technology falls back to threeG, and on this path the app goes online: the
  // network flag is cleared and a post is made.
  cellular(platform::net::unknownRadioAccessTechnology);
  EXPECT_EQ(manager.networkType(), NETWORK_TYPE::threeG);
  EXPECT_TRUE(manager.isConnected());
  EXPECT_FALSE(defaults.boolean("IsNetworkOfflineModeActive"));
  EXPECT_FALSE(posted.empty()) << "setOnline ran";
}

TEST_F(OfflineModeTest, NotReachableSetsTheFlagAndKeepsTheOfflineUser) {
  struct Case {
    const char* name;
    bool signedIn, azure;
    bool storesOfflineUser;
  };
  // Only a signed-in user who did not sign in through Azure gets `OfflineUserId`, which copies
  // `UserId`; a signed-out user gets none.
  const std::vector<Case> cases = {{"password user", true, false, true},
                                   {"azure user", true, true, false},
                                   {"nobody", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    defaults.removePersistentDomain();
    posted.clear();
    if (c.signedIn) defaults.setInteger("UserId", 4711);
    defaults.setBool("isAzureLogin", c.azure);
    manager.networkChangeCount = 1;
    manager.setNetworkType(NETWORK_TYPE::fourG);
    auto& engine = platform::forms::FormRepositoryConfiguration::sharedInstance();
    // Set true beforehand, so that the false read after the report shows the engine was told
    // something.
    engine.offlineMode = true;

    report(ReachabilityStatus::notReachable);

    EXPECT_FALSE(manager.isConnected());
    // The engine is given the offline state as it was before the flag is set, which is false here
    // because the defaults were just cleared.
    EXPECT_FALSE(engine.offlineMode) << "the engine hears the state from before the report";
    EXPECT_TRUE(defaults.boolean("IsNetworkOfflineModeActive"));
    EXPECT_EQ(posted, std::vector<std::string>{"NetworkNotReachable"});
    EXPECT_EQ(defaults.holdsInteger("OfflineUserId"), c.storesOfflineUser);
    if (c.storesOfflineUser) {
      EXPECT_EQ(defaults.integer("OfflineUserId"), 4711);
    }
    // Going unreachable leaves the network type and the change count as they were, and schedules
    // no network-change notice.
    EXPECT_EQ(manager.networkType(), NETWORK_TYPE::fourG);
    EXPECT_EQ(manager.networkChangeCount, 1);
  }
}

TEST_F(OfflineModeTest, NetworkBackWhileForcedOfflineClearsOnlyTheNetworkFlag) {
  auto& engine = platform::forms::FormManager::sharedInstance();
  engine.queueOfflineWork("inspection of unit 1001");
  // The forced flag keeps the app offline after the network returns, so only the network flag is
  // cleared. The queued offline work is not checked, and the engine configuration stays in offline
  // mode.
  defaults.setBool("IsForceOfflineModeActive", true);
  defaults.setBool("IsNetworkOfflineModeActive", true);
  const int checksBefore = engine.pendingWorkChecks();

  report(ReachabilityStatus::reachableEthernetOrWiFi);

  EXPECT_FALSE(defaults.boolean("IsNetworkOfflineModeActive"));
  EXPECT_TRUE(defaults.boolean("IsForceOfflineModeActive"));
  EXPECT_TRUE(manager.isOfflineMode());
  EXPECT_EQ(posted, std::vector<std::string>{"NetworkReachable"});
  EXPECT_EQ(engine.pendingWorkChecks(), checksBefore) << "the engine is not asked";
  EXPECT_TRUE(platform::forms::FormRepositoryConfiguration::sharedInstance().offlineMode);
}

TEST_F(OfflineModeTest, NetworkBackOnlineAsksTheEngineForPendingWork) {
  auto& engine = platform::forms::FormManager::sharedInstance();
  // With only the network flag set, coming back online asks the forms engine once for pending work
  // and leaves the app online.
  defaults.setBool("IsNetworkOfflineModeActive", true);
  const int checksBefore = engine.pendingWorkChecks();
  report(ReachabilityStatus::reachableEthernetOrWiFi);
  EXPECT_EQ(engine.pendingWorkChecks(), checksBefore + 1);
  EXPECT_FALSE(manager.isOfflineMode());
}

}  // namespace

namespace {

// A monitor that reports what the test tells it to, on the main queue like the system's.
class ScriptedMonitor : public platform::net::ReachabilityMonitor {
 public:
  // Starting queues an immediate notReachable report, like an initial status, and counts the call
  // so that repeated starts can be detected.
  bool startListening(Listener listener) override {
    ++starts;
    listener_ = std::move(listener);
    report(ReachabilityStatus::notReachable);
    return true;
  }
  void stopListening() override { listener_ = nullptr; }
  ReachabilityStatus currentStatus() const override { return ReachabilityStatus::notReachable; }
  void report(ReachabilityStatus status) {
    // The listener is copied into the queued closure, so reports already queued still run after
    // `stopListening`, while reports made after the stop find no listener and are dropped.
    auto listener = listener_;
    if (listener) platform::dispatch::mainQueue().async([listener, status] { listener(status); });
  }
  int starts = 0;

 private:
  Listener listener_;
};

TEST_F(OfflineModeTest, ListeningFeedsTheMonitorsReportsToTheManager) {
  auto monitor = std::make_unique<ScriptedMonitor>();
  auto* scripted = monitor.get();
  reachability.setMonitorForTesting(std::move(monitor));
  ASSERT_TRUE(reachability.startListening());
  // The monitor's first report is only queued, so the flag is still unset until `settle()` runs
  // the main queue.
  EXPECT_FALSE(defaults.boolean("IsNetworkOfflineModeActive")) << "reports arrive on main";
  settle();
  EXPECT_TRUE(defaults.boolean("IsNetworkOfflineModeActive"));
  EXPECT_FALSE(manager.isConnected());

  scripted->report(ReachabilityStatus::reachableEthernetOrWiFi);
  settle();
  EXPECT_FALSE(defaults.boolean("IsNetworkOfflineModeActive"));
  reachability.stopListening();
  // After `stopListening` the monitor has no listener, so this report never reaches the manager
  // and the flag stays cleared.
  scripted->report(ReachabilityStatus::notReachable);
  settle();
  EXPECT_FALSE(defaults.boolean("IsNetworkOfflineModeActive")) << "stopped";

  // With no monitor installed, `startListening` fails and `reachabilityManager()` returns nullptr.
  reachability.setMonitorForTesting(nullptr);
  EXPECT_FALSE(reachability.startListening());
  EXPECT_EQ(reachability.reachabilityManager(), nullptr);
}

TEST_F(OfflineModeTest, StartingAListenerThatRunsDoesNothing) {
  auto monitor = std::make_unique<ScriptedMonitor>();
  auto* scripted = monitor.get();
  reachability.setMonitorForTesting(std::move(monitor));
  std::size_t reports = 0;
  const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
      tallowmere::NotificationName::networkNotReachable, [&](const auto&) { ++reports; });

  ASSERT_TRUE(reachability.startListening());
  // A second start while already listening does not call the monitor again, so there is only one
  // initial notReachable report.
  ASSERT_TRUE(reachability.startListening());
  settle();
  EXPECT_EQ(scripted->starts, 1);
  EXPECT_EQ(reports, 1u);

  reachability.stopListening();
  // Once stopped, starting calls the monitor again, which queues another initial report.
  ASSERT_TRUE(reachability.startListening());
  settle();
  EXPECT_EQ(scripted->starts, 2) << "a stopped listener starts again";
  EXPECT_EQ(reports, 2u);
  platform::NotificationCenter::defaultCenter().removeObserver(observer);
  // Removing the monitor destroys the scripted one, so the singleton does not keep using it in
  // later tests.
  reachability.setMonitorForTesting(nullptr);
}

}  // namespace
