/*
 * Checks the outage alert: after a 503 or a failed transfer, one "Error" alert is presented on the
 * top screen half a second later, logged once as a journey line and once as an analytics event.
 * The app manager's serviceDownMessageDisplayed guard holds back further alerts until OK is
 * tapped. The fixture records analytics event names under a mutex, and its helpers run several
 * failing procedures together and find the alert on top.
 */
#include "app/ui/AppWideValues.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/RawSocketServer.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using platform::ui::UIAlertController;
using tallowmere::devserver::ScriptedAnswer;

// An HTML body under a 503, so the answer fails JSON parsing and still counts as an outage.
const ScriptedAnswer kHtml503{503, "<html>Service Unavailable</html>", {}, "text/html"};

class ServiceUnavailableAlert : public ProcedureTest {
 protected:
  ServiceUnavailableAlert() {
    auto& client = platform::analytics::AnalyticsClient::shared();
    // Enabled so events reach the observer at all.
    client.setAnalyticsCollectionEnabled(true);
    client.setObserverForTesting([this](const platform::analytics::AnalyticsEvent& event) {
      std::lock_guard lock(eventsMutex);
      events.push_back(event.name);
    });
  }
  ~ServiceUnavailableAlert() override {
    // The client is shared and the observer captures this, so it must be cleared before the
    // fixture goes.
    platform::analytics::AnalyticsClient::shared().setObserverForTesting({});
  }

  // Runs `count` procedures at once and waits for all their callbacks.
  void failTogether(int count) {
    CallbackRecorder recorder;
    std::vector<std::shared_ptr<tallowmere::ServerProcedure>> procedures;
    platform::operations::ProcedureQueue queue;
    for (int i = 0; i < count; ++i) {
      procedures.push_back(makeProcedure(kPlainCall, json::object(), recorder.callback()));
      queue.add(procedures.back());
    }
    // Waits for every callback, then checks each got 503; the alert itself comes later on the
    // virtual clock.
    ASSERT_TRUE(recorder.waitFor(static_cast<std::size_t>(count)));
    for (const auto& call : recorder.calls()) EXPECT_EQ(call.status, 503);
  }

  std::shared_ptr<UIAlertController> shownAlert() {
    // Null when the top screen is not an alert.
    return std::dynamic_pointer_cast<UIAlertController>(uitest::topScreen());
  }

  long count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
  }

  std::vector<std::string> eventNames() {
    std::lock_guard lock(eventsMutex);
    return events;
  }

  std::mutex eventsMutex;
  std::vector<std::string> events;
};

TEST_F(ServiceUnavailableAlert, ConcurrentOutagesShowOneAlertHalfASecondLater) {
  auto screen = std::make_shared<platform::ui::UIViewController>();
  const auto window = uitest::showInWindow(screen);
  // One answer per procedure, so all three fail together.
  for (int i = 0; i < 3; ++i) server().enqueueAnswer("Test/plain", kHtml503);

  failTogether(3);
  // 0.49 s of virtual time and then 0.01 s more pin the delay at exactly 0.5 s; drain runs the
  // main-queue work that presents the alert.
  uitest::advance(0.49);
  EXPECT_EQ(shownAlert(), nullptr) << "not before half a second";
  uitest::advance(0.01);
  uitest::drain();

  const auto alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Error");
  EXPECT_EQ(alert->message(),
            "Tallowmere+ services are currently unavailable. Kindly try after sometime");
  EXPECT_EQ(screen->presentedViewController(), alert);
  // Three outages, yet no second alert was stacked on the first.
  EXPECT_EQ(alert->presentedViewController(), nullptr) << "one alert only";
  EXPECT_EQ(count(journeyTexts(), "ServiceNotAvailablePopup"), 1);
  EXPECT_EQ(count(eventNames(), "ServiceNotAvailablePopupView"), 1);

  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  // The guard is cleared only after OK and this advance; the next outage relies on that.
  uitest::advance(1.0);
  EXPECT_EQ(shownAlert(), nullptr);
  EXPECT_FALSE(manager.serviceDownMessageDisplayed);

  // The next outage after OK shows the alert again; a failed transfer with a 503 head counts.
  RawSocketServer raw(RawSocketServer::Fault::truncatedBody, 503);
  // The service URL now points at the raw socket; the development server gets no more requests.
  tallowmere::setServiceUrl(raw.url());
  failTogether(1);
  uitest::advance(0.5);
  uitest::drain();
  EXPECT_NE(shownAlert(), nullptr);
  EXPECT_EQ(count(journeyTexts(), "ServiceNotAvailablePopup"), 2);
}

TEST_F(ServiceUnavailableAlert, EveryOutageIsToldOnceUnlessTheCallerTellsItItself) {
  auto screen = std::make_shared<platform::ui::UIViewController>();
  const auto window = uitest::showInWindow(screen);
  // An unanswered request is made by pointing at a port nobody listens on; callerTellsIt turns
  // showsOutageAlert off for that procedure only.
  const struct {
    const char* name;
    std::optional<ScriptedAnswer> answer;  // none: nobody listens
    bool callerTellsIt;
  } cases[] = {
      {"503 with a JSON body", ScriptedAnswer{503, R"({"ErrorDescription":"down"})"}, false},
      {"no answer at all", std::nullopt, false},
      {"503 with a JSON body, told by the caller",
       ScriptedAnswer{503, R"({"ErrorDescription":"down"})"}, true},
      {"no answer, told by the caller", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.answer) {
      server().enqueueAnswer("Test/plain", *c.answer);
      tallowmere::setServiceUrl(devServer.baseURL());
    } else {
      tallowmere::setServiceUrl(
          "http://127.0.0.1:" + std::to_string(RawSocketServer::refusedPort()) + "/");
    }
    // Journey lines pile up across rows, so each row counts from here.
    const auto shownBefore = count(journeyTexts(), "ServiceNotAvailablePopup");
    CallbackRecorder recorder;
    auto procedure = makeProcedure(kPlainCall, json::object(), recorder.callback());
    procedure->showsOutageAlert = !c.callerTellsIt;
    ASSERT_TRUE(runToEnd(procedure));
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].status, 503);
    // Both the JSON 503 and the missing answer arrive as status 503 and read as an outage, whether
    // or not an alert follows.
    EXPECT_TRUE(tallowmere::isServiceOutage(recorder.calls()[0].value, 503));
    uitest::advance(0.5);
    uitest::drain();

    EXPECT_EQ(shownAlert() != nullptr, !c.callerTellsIt);
    EXPECT_EQ(count(journeyTexts(), "ServiceNotAvailablePopup") - shownBefore,
              c.callerTellsIt ? 0 : 1);
    // Unless OK is tapped and a second passes, the guard would stay set and hide the next row's
    // alert.
    if (shownAlert()) {
      ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    }
    uitest::advance(1.0);
    EXPECT_FALSE(manager.serviceDownMessageDisplayed);
  }
}

TEST_F(ServiceUnavailableAlert, WithoutAScreenTheGuardStaysSet) {
  // Two answers for two separate runs.
  for (int i = 0; i < 2; ++i) server().enqueueAnswer("Test/plain", kHtml503);

  // No screen is shown, so the alert cannot be presented and nothing clears the guard.
  failTogether(1);
  uitest::advance(1.0);
  EXPECT_TRUE(manager.serviceDownMessageDisplayed);

  failTogether(1);
  uitest::advance(1.0);
  // The second outage meets the still-set guard, so only one popup line is written in all.
  EXPECT_EQ(count(journeyTexts(), "ServiceNotAvailablePopup"), 1);
}

}  // namespace
}  // namespace tests
