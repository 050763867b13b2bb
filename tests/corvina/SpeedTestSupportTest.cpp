/*
 * Checks a set of app utilities against hand-driven doubles and a virtual main-queue clock. The
 * utilities are a network monitor fed path updates by hand, a frame-rate meter, a pulsing layer,
 * view helpers for spinning, font scaling, rounding and a loader overlay, and an API request
 * client that talks to a local server. Each test builds its own objects except the network
 * monitor, a shared singleton whose path source is swapped in before first use. Asynchronous
 * results are awaited by pumping the main queue until a condition holds or a timeout passes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "corvina/APIRequest/APIRequest.h"
#include "corvina/Utility/LogSupport/FPS.h"
#include "corvina/Utility/NetMonitor.h"
#include "corvina/Utility/PulseAnimation.h"
#include "corvina/Utility/ViewHelpers.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

namespace net = platform::net;
using platform::json::Value;

// Paths handed over by the test.
class Paths : public net::NWPathSource {
 public:
  // start keeps the monitor's callback and reports success. send calls that callback directly, so
  // it needs start to have run first, and the monitor has seen each update by the time send
  // returns.
  bool start(Deliver deliver) override {
    deliver_ = std::move(deliver);
    return true;
  }
  void stop() override {}
  void send(net::NWPath::Status status, std::vector<net::InterfaceKind> kinds) {
    deliver_(net::NWPath{status, std::move(kinds)});
  }

 private:
  Deliver deliver_;
};

// Counts each networkNotReachable call; the counter is atomic.
class Listener : public corvina::NetworkChange {
 public:
  void networkNotReachable() override { ++calls; }
  std::atomic<int> calls = 0;
};

TEST(NetMonitorTest, PathsSetTheStateAndOnlyLossesReachTheListener) {
  auto source = std::make_unique<Paths>();
  auto* paths = source.get();
  // The source is swapped before shared() is read, so the monitor hears paths only from this
  // double.
  corvina::NetMonitor::resetForTesting(std::move(source));
  auto& monitor = corvina::NetMonitor::shared();
  // Before any path arrives, the monitor reports the net as on, over wifi.
  EXPECT_TRUE(monitor.netOn());
  EXPECT_EQ(monitor.connType(), corvina::ConnectionType::wifi);
  monitor.startMonitoring();
  auto listener = std::make_shared<Listener>();
  monitor.setDelegate(listener);

  using K = net::InterfaceKind;
  using S = net::NWPath::Status;
  // Each row is one update and the state expected after it. Wifi and wired ethernet win over
  // cellular, and loopback alone gives unknown. A path that is not satisfied still takes its type
  // from its interfaces, and none gives unknown. The counter rises on every unsatisfied path, even
  // when the net is already off, while requiresConnection turns the net off without a call.
  struct Case {
    S status;
    std::vector<K> kinds;
    bool netOn;
    corvina::ConnectionType type;
    int calls;
  } cases[] = {
      {S::satisfied, {K::cellular, K::wifi}, true, corvina::ConnectionType::wifi, 0},
      {S::satisfied, {K::cellular, K::wiredEthernet}, true, corvina::ConnectionType::ethernet, 0},
      {S::satisfied, {K::cellular}, true, corvina::ConnectionType::cellular, 0},
      {S::satisfied, {K::loopback}, true, corvina::ConnectionType::unknown, 0},
      {S::unsatisfied, {}, false, corvina::ConnectionType::unknown, 1},
      {S::requiresConnection, {K::wifi}, false, corvina::ConnectionType::wifi, 1},
      {S::unsatisfied, {K::cellular}, false, corvina::ConnectionType::cellular, 2},
  };
  for (const auto& c : cases) {
    paths->send(c.status, c.kinds);
    EXPECT_EQ(monitor.netOn(), c.netOn);
    EXPECT_EQ(monitor.connType(), c.type);
    EXPECT_EQ(listener->calls, c.calls);
  }
  // Once stopped, updates no longer reach the monitor, so netOn keeps the false left by the last
  // row.
  monitor.stopMonitoring();
  paths->send(S::satisfied, {K::wifi});
  EXPECT_FALSE(monitor.netOn()) << "a stopped monitor hears nothing more";

  // Raw values match case-sensitively, so "WiFi" and the empty string both give nullopt.
  EXPECT_EQ(corvina::connectionTypeFromRawValue("cellular"), corvina::ConnectionType::cellular);
  EXPECT_EQ(corvina::connectionTypeFromRawValue("WiFi"), std::nullopt);
  EXPECT_EQ(corvina::connectionTypeFromRawValue(""), std::nullopt);
  EXPECT_EQ(corvina::rawValue(corvina::ConnectionType::ethernet), "ethernet");
}

// Records each reported rate in the order the delegate receives it.
class Meter : public corvina::FPSDelegate {
 public:
  void fps(corvina::FPS&, double currentFPS) override { rates.push_back(currentFPS); }
  std::vector<double> rates;
};

TEST(FPSTest, ReportsTheFrameRateOnTheMainQueuesClock) {
  // The clock stays alive for the whole test, so the main queue's advance calls below step through
  // time without waiting.
  VirtualMainQueue clock;
  auto meter = corvina::FPS::make();
  auto listener = std::make_shared<Meter>();
  meter->delegate = listener;
  meter->open();
  // Just over three seconds leaves room for the immediate report and at least two more, each
  // expected to count 60 frames.
  platform::dispatch::mainQueue().advance(std::chrono::milliseconds(3010));
  // The first frame meets a last report at 0 and reports at once, rounding to nothing.
  ASSERT_GE(listener->rates.size(), 3u);
  EXPECT_EQ(listener->rates.front(), 0);
  EXPECT_EQ(listener->rates[1], 60);
  EXPECT_EQ(listener->rates[2], 60);

  // After close, two more seconds add no reports.
  meter->close();
  const auto reported = listener->rates.size();
  platform::dispatch::mainQueue().advance(std::chrono::seconds(2));
  EXPECT_EQ(listener->rates.size(), reported);

  // With isEnable false, open does not start the meter, so the count stays where close left it.
  meter->isEnable = false;
  meter->open();
  platform::dispatch::mainQueue().advance(std::chrono::seconds(2));
  EXPECT_EQ(listener->rates.size(), reported) << "a disabled meter doesn't start";
}

TEST(PulseAnimationTest, ADiscThatStartsPulsingOnceTheMainQueueRuns) {
  VirtualMainQueue clock;
  // Asks for 3 repeats and a radius of 50 at (100, 100), giving a disc 100 points wide with a
  // corner radius of 50 that starts invisible at opacity 0.
  auto pulse = corvina::PulseAnimation::make(3, 50, {100, 100});
  EXPECT_EQ(pulse->bounds().size.width, 100);
  EXPECT_EQ(pulse->position().x, 100);
  EXPECT_EQ(pulse->cornerRadius(), 50);
  EXPECT_EQ(pulse->opacity(), 0);
  // The animation is not attached at creation; it appears only once the main queue runs, which
  // runUntil waits up to 5 seconds for.
  EXPECT_FALSE(pulse->animation("pulse"));
  ASSERT_TRUE(platform::dispatch::mainQueue().runUntil(
      [&] { return pulse->animation("pulse") != nullptr; }, std::chrono::seconds(5)));
  const auto group =
      std::dynamic_pointer_cast<const platform::ui::CAAnimationGroup>(pulse->animation("pulse"));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->repeatCount, 3);
  // An active duration of 4.5 seconds over 3 repeats means 1.5 seconds per cycle.
  EXPECT_EQ(group->activeDuration(), 4.5);
  ASSERT_EQ(group->animations.size(), 2u);
  // The second animation in the group carries the opacity keyframes.
  auto opacity = std::dynamic_pointer_cast<platform::ui::CAKeyframeAnimation>(group->animations[1]);
  ASSERT_TRUE(opacity);
  EXPECT_EQ(opacity->values, (std::vector<double>{0.4, 0.8, 0}));
}

TEST(ViewHelpersTest, SpinStopFontsAndRounding) {
  // rotate shows a hidden view. A second rotate while spinning keeps the first animation, so its
  // duration stays 2.0 rather than 5.0.
  platform::ui::UIView view;
  view.setHidden(true);
  corvina::rotate(view, 2.0);
  EXPECT_FALSE(view.isHidden());
  corvina::rotate(view, 5.0);
  EXPECT_EQ(view.layer()->animation("rotationanimationkey")->duration, 2.0);
  // stopRotating hides the view by default; passing false shows it again even with nothing
  // spinning.
  corvina::stopRotating(view);
  EXPECT_TRUE(view.isHidden());
  EXPECT_FALSE(corvina::isRotating(view));
  corvina::stopRotating(view, false);
  EXPECT_FALSE(view.isHidden());

  // On a phone the size scales with width / 375: 16 × 414 / 375 = 17.664, and at a width of 375 it
  // stays 16.
  EXPECT_DOUBLE_EQ(corvina::relativeFontSize(16, 375, false), 16);
  EXPECT_DOUBLE_EQ(corvina::relativeFontSize(16, 414, false), 17.664);
  EXPECT_DOUBLE_EQ(corvina::relativeFontSize(16, 768, true), 20.096);
  // 2.5 rounds up to 3, and two places keep 3.14.
  EXPECT_EQ(corvina::rounded(2.5, 0), 3.0);
  EXPECT_EQ(corvina::rounded(3.14159, 2), 3.14);
}

TEST(ViewHelpersTest, TheLoaderOverlayBlocksTheHostUntilStopped) {
  namespace ui = platform::ui;
  // The host sits in a navigation controller so the overlay can lock the navigation bar too.
  auto host = std::make_shared<ui::UIViewController>();
  const auto navigation = std::make_shared<ui::UINavigationController>();
  navigation->setViewControllers({host});
  host->view()->setFrame(ui::CGRect(0, 0, 320, 480));
  const auto& root = host->view();
  const auto& bar = navigation->navigationBar();
  // Counts root subviews tagged loaderTag, the tag each overlay carries.
  const auto overlays = [&] {
    std::size_t count = 0;
    for (const auto& subview : root->subviews()) count += subview->tag() == corvina::loaderTag;
    return count;
  };

  // Without a title: a grey box with the spinner, over the whole root view.
  const auto spinner = corvina::customActivityIndicatory(*host, *host);
  // A start without a title adds one half-transparent overlay on top, covering the root, and cuts
  // touches off on the overlay, the root and the bar.
  ASSERT_EQ(overlays(), 1u);
  const auto dimming = root->viewWithTag(corvina::loaderTag);
  ASSERT_TRUE(dimming);
  EXPECT_EQ(root->subviews().back(), dimming) << "on top";
  EXPECT_EQ(dimming->frame(), root->frame());
  EXPECT_EQ(dimming->alpha(), 0.5);
  EXPECT_FALSE(dimming->isUserInteractionEnabled());
  EXPECT_FALSE(root->isUserInteractionEnabled());
  EXPECT_FALSE(bar->isUserInteractionEnabled());
  ASSERT_EQ(dimming->subviews().size(), 1u) << "no title label";
  const auto box = dimming->subviews().front();
  // The grey 80 × 80 box is centred on the root, and the spinner sits at (40, 40), the box's own
  // centre.
  EXPECT_EQ(box->frame().size, (ui::CGSize{80, 80}));
  EXPECT_EQ(box->center(), root->center());
  EXPECT_EQ(box->backgroundColor(), ui::UIColor::gray());
  EXPECT_EQ(box->alpha(), 0.5);
  EXPECT_EQ(box->layer()->cornerRadius(), 15);
  ASSERT_EQ(box->subviews().size(), 1u);
  EXPECT_EQ(box->subviews().front(), spinner);
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->style(), ui::UIActivityIndicatorView::Style::large);
  EXPECT_EQ(spinner->color(), ui::UIColor::white());
  EXPECT_EQ(spinner->center(), (ui::CGPoint{40, 40}));

  // With a title: a clear box and the white title 50 points below the centre.
  corvina::customActivityIndicatory(*host, *host, true, "Loading");
  // A second start adds another overlay instead of replacing the first.
  ASSERT_EQ(overlays(), 2u);
  const auto titled = root->subviews().back();
  ASSERT_EQ(titled->subviews().size(), 2u);
  EXPECT_EQ(titled->subviews()[0]->backgroundColor(), ui::UIColor::clear());
  EXPECT_EQ(titled->subviews()[0]->alpha(), 1.0);
  const auto title = std::dynamic_pointer_cast<ui::UILabel>(titled->subviews()[1]);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Loading");
  // The root's centre (160, 240) moved 50 points down gives (160, 290).
  EXPECT_EQ(title->center(), (ui::CGPoint{160, 290}));
  EXPECT_EQ(title->textColor(), ui::UIColor::white());

  // One stop takes every overlay off and gives the touches back; a stop without a start only
  // gives them back.
  const auto unused = corvina::customActivityIndicatory(*host, *host, false);
  // A stop removes both overlays at once, and the spinner it returns is not animating.
  EXPECT_EQ(overlays(), 0u);
  EXPECT_FALSE(unused->isAnimating());
  EXPECT_TRUE(root->isUserInteractionEnabled());
  EXPECT_TRUE(bar->isUserInteractionEnabled());
  // nullopt also acts as a stop: it gives touches back even when no overlay is present.
  root->setUserInteractionEnabled(false);
  corvina::customActivityIndicatory(*host, *host, std::nullopt);
  EXPECT_EQ(overlays(), 0u);
  EXPECT_TRUE(root->isUserInteractionEnabled());
}

// Holds what the callback delivered; a status of -1 remains when no answer came within the wait.
struct Answer {
  Value json;
  std::int64_t status = -1;
};

class APIRequestTest : public ::testing::Test {
 protected:
  static constexpr const char* kPath = "VarnholtAPI/api/Connection/Test";

  // Posts a fixed JSON body to uri and pumps the main queue for up to 20 seconds until the
  // callback fires. The mutex guards answer and done between the callback and the waiting loop.
  Answer send(const std::optional<std::string>& uri, bool setHeader = false) {
    std::mutex mutex;
    Answer answer;
    bool done = false;
    auto request =
        std::make_shared<corvina::APIRequest>([&](const Value& json, std::int64_t status) {
          std::lock_guard lock(mutex);
          answer = {json, status};
          done = true;
        });
    request->setHeader = setHeader;
    request->callAPIForBackgroundTest(
        corvina::APIDataRequestModel(uri, "POST", Value{{"product", "tallowmere"}}));
    request.reset();  // the session keeps it alive until the answer
    platform::dispatch::mainQueue().runUntil(
        [&] {
          std::lock_guard lock(mutex);
          return done;
        },
        std::chrono::seconds(20));
    std::lock_guard lock(mutex);
    return answer;
  }

  TempHome home;
  // The local server hands out queued answers per path and records each request it receives.
  LocalDevServer server;
};

TEST_F(APIRequestTest, AnswersAreSortedByStatus) {
  // Each row is the server's status and body, then the JSON and status the callback should get. A
  // 2xx body passes through parsed, with an empty body as an empty string. An error body with a
  // string ErrorDescription becomes an "error" entry. Any other error body becomes a generic
  // message naming the status.
  struct Case {
    int status;
    std::string body;
    Value json;
    std::int64_t passed;
  } cases[] = {
      {200, R"([{"url":"a"}])", Value::array({Value{{"url", "a"}}}), 200},
      {201, "", Value(""), 201},
      {404, R"({"ErrorDescription":"gone"})", Value{{"error", "gone"}}, 404},
      {500, R"({"ErrorDescription":17})", Value{{"error", "API Error: Status Code 500"}}, 500},
      {503, "<html>down</html>", Value{{"error", "API Error: Status Code 503"}}, 503},
  };
  for (const auto& c : cases) {
    server.server().enqueueAnswer(kPath, {c.status, c.body});
    const auto answer = send(server.url(kPath));
    EXPECT_EQ(answer.status, c.passed) << c.status;
    EXPECT_EQ(answer.json, c.json) << c.status;
  }
  // The request carries the JSON body and JSON headers, but no Authorization, since setHeader
  // defaults to false.
  const auto sent = server.server().requestsTo(kPath);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].body, R"({"product":"tallowmere"})");
  EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
  EXPECT_EQ(sent[0].header("Accept"), "application/json");
  EXPECT_EQ(sent[0].header("Authorization"), std::nullopt);
}

TEST_F(APIRequestTest, UnusableAddressesAndNoServerAnswerWithoutWaiting) {
  // A missing, empty or malformed address answers with status 0 and a generic description, without
  // waiting on the network.
  for (const auto& uri : std::vector<std::optional<std::string>>{std::nullopt, "", "not a url"}) {
    const auto answer = send(uri);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.json, (Value{{"ErrorDescription", "Something went wrong."}}));
  }
  // Nothing listens on port 9 here. The failed connection reports 503, while its message names
  // status 0.
  const auto closed = send("http://127.0.0.1:9/VarnholtAPI/api/Connection/Test");
  EXPECT_EQ(closed.status, 503);
  EXPECT_EQ(closed.json, (Value{{"error", "API Error: Status Code 0"}}));

  server.server().enqueueAnswer(kPath, {200, "[]"});
  send(server.url(kPath), true);
  const auto sent = server.server().requestsTo(kPath);
  ASSERT_EQ(sent.size(), 1u);
  // "Bearer " with nothing stored; the server's reader drops the trailing blank.
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer");
}

}  // namespace
}  // namespace tests
