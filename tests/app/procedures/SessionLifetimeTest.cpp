/*
 * Checks the background session each procedure gets: its identifier and resource time-out follow
 * the procedure's class name, and after a run, however it ended, neither the procedure nor its
 * session stays alive once the caller lets go.
 */
#include "app/core/InternetReachability.h"
#include "platform/foundation/Clock.h"
#include "platform/operations/ProcedureQueue.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using tallowmere::ProcedureDescription;

TEST_F(ProcedureTest, SessionsAreNamedAfterTheClassAndTimedOutByIt) {
  using namespace std::chrono;
  // Pins the clock so the identifier's numeric suffix, this instant in milliseconds since the
  // epoch, is known; reset at the end because the clock is shared.
  platform::Clock::setNowForTesting(sys_days{year{2024} / 3 / 5} + 14h + 3min + 27s + 250ms);
  struct Case {
    std::string_view className;
    seconds resource;
  };
  // The resource time-out differs by class name while the idle time-out is 60 s for all three.
  const std::vector<Case> cases = {
      {"EquipmentByUnitAPIProcedure", 180s},
      {"QuickAddEquipmentAPIProcedure", 120s},
      {"AutoSerialNoAPIProcedure", 60s},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.className);
    const ProcedureDescription description{.className = row.className, .path = "Test/plain"};
    // The session exists right after making, before any run, so no callback is needed.
    auto procedure = makeProcedure(description, json::object(), {});
    const auto session = procedure->backgroundSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->identifier(), "Tallowmere." + std::string(row.className) + "_1709647407250");
    EXPECT_EQ(session->timeouts().resource, row.resource);
    EXPECT_EQ(session->timeouts().idle, 60s);
  }
  platform::Clock::setNowForTesting(std::nullopt);
}

// The procedure and its session hold each other only until the answer is handled: once the
// caller lets go, nothing keeps either alive, whichever way the run ended.
TEST_F(ProcedureTest, NothingOutlivesAFinishedCall) {
  struct Case {
    const char* name;
    bool online;
    std::optional<tallowmere::devserver::ScriptedAnswer> answer;
  };
  // Only the first two rows script an answer; the offline row never sends.
  const std::vector<Case> cases = {
      {"answered", true, tallowmere::devserver::ScriptedAnswer{200, "{}"}},
      {"failed", true, tallowmere::devserver::ScriptedAnswer{500, "<html/>", {}, "text/html"}},
      {"renewed and run again", true, std::nullopt},
      {"offline", false, std::nullopt},
  };
  signIn();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    *online = row.online;
    if (row.answer) server().enqueueAnswer("Test/protected", *row.answer);
    CallbackRecorder recorder;
    std::weak_ptr<tallowmere::ServerProcedure> watched;
    std::weak_ptr<tallowmere::BackgroundSession> session;
    {
      // The procedure and the queue are destroyed at the closing brace, so only the run itself can
      // hold them afterwards.
      auto procedure = makeProcedure(kProtectedCall, json::object(), recorder.callback());
      procedure->setHeader = true;
      watched = procedure;
      session = procedure->backgroundSession();
      platform::operations::ProcedureQueue queue;
      queue.add(procedure);
    }
    ASSERT_TRUE(recorder.waitFor(1));
    // Polled, since release can come after the callback; both weak pointers must expire.
    EXPECT_TRUE(eventually([&] { return watched.expired() && session.expired(); }));
  }
}

}  // namespace
}  // namespace tests
