#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/core/AppManager.h"
#include "app/procedures/ServerProcedure.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/OnlineSwitch.h"
#include "tests/support/TempHome.h"

namespace tests {

using nlohmann::json;

// One call of a procedure's finishedCallBack.
struct CallbackCall {
  json value;
  int status = 0;
  std::thread::id thread;
};

// Records the calls of the callbacks it hands out, from any thread.
class CallbackRecorder {
 public:
  tallowmere::ServerProcedure::FinishedCallBack callback();
  std::vector<CallbackCall> calls() const;
  // Waits (bounded) until `count` calls have come.
  bool waitFor(std::size_t count);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<CallbackCall> calls_;
};

// Table rows of test procedures: "Test/protected" needs the current bearer token on the
// development server and renews on 401; "Test/plain" answers only what a test scripts and never
// renews.
extern const tallowmere::ProcedureDescription kProtectedCall;
extern const tallowmere::ProcedureDescription kPlainCall;

// A fresh app home, UI and main queue (virtual clock), a fresh app-wide manager and store, the
// development server on loopback as the service URL, tenant code "T01", and a network that is
// there until a test says otherwise.
class ProcedureTest : public ::testing::Test {
 protected:
  ProcedureTest();
  ~ProcedureTest() override;

  std::shared_ptr<tallowmere::ServerProcedure> makeProcedure(
      const tallowmere::ProcedureDescription& description, json body,
      tallowmere::ServerProcedure::FinishedCallBack callback);
  // Adds the procedure to a queue of its own and waits (bounded) until it has finished.
  bool runToEnd(const std::shared_ptr<tallowmere::ServerProcedure>& procedure);

  // The saved user of a signed-in session (user 4711, "jdoe", "EMP-17").
  void signIn();
  // The texts of the journey lines written so far, in order.
  static std::vector<std::string> journeyTexts();

  tallowmere::devserver::DevServer& server() { return devServer.server(); }

  TempHome home;
  platform::ui::testing::UITestEnvironment ui;
  LocalDevServer devServer;
  OnlineSwitch online = makeOnlineSwitch();
  tallowmere::AppManager& manager = tallowmere::AppManager::shared();
};

}  // namespace tests
