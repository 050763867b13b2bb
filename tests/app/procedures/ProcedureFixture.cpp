/*
 * Test fixture for server procedures, built from two procedure descriptions, a callback recorder
 * and a per-test setup. The constructor resets stored data and the manager, then points the
 * service URL at the local dev server with tenant "T01"; the destructor clears the reachability
 * probe, URL and tenant and resets stored data again. runToEnd queues one procedure and blocks
 * until it finishes. journeyTexts reads the user-journey log back so tests can check which success
 * or failure texts were written.
 */
#include "tests/app/procedures/ProcedureFixture.h"

#include <chrono>
#include <sstream>

#include "app/core/InternetReachability.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/operations/ProcedureQueue.h"
#include "tests/support/Signal.h"

namespace tests {

using tallowmere::ProcedureDescription;
using tallowmere::ServerProcedure;

const ProcedureDescription kProtectedCall{
    .className = "ProtectedTestAPIProcedure",
    .path = "Test/protected",
    .tracedKeys = {"UnitNo", "Company", "TenantCode"},
    .traceName = "ProtectedTest",
    .renewsToken = true,
    .successJourney = "API Success: Protected Test",
    .failureJourney = "API Failed: Protected Test with error ",
};

const ProcedureDescription kPlainCall{
    .className = "PlainTestAPIProcedure",
    .path = "Test/plain",
    .tracedKeys = {"UnitNo"},
    .traceName = "PlainTest",
    .renewsToken = false,
    .successJourney = "API Success: Plain Test",
    .failureJourney = "API Failed: Plain Test with error ",
};

ServerProcedure::FinishedCallBack CallbackRecorder::callback() {
  // Captures this, so the recorder must outlive any procedure holding the callback. The thread id
  // lets tests check which thread delivered the result, and notify_all wakes waitFor.
  return [this](const json& value, int status) {
    std::lock_guard lock(mutex_);
    calls_.push_back({value, status, std::this_thread::get_id()});
    changed_.notify_all();
  };
}

std::vector<CallbackCall> CallbackRecorder::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

bool CallbackRecorder::waitFor(std::size_t count) {
  std::unique_lock lock(mutex_);
  // The predicate is checked under the lock, so calls recorded before waiting count too. Returns
  // false if fewer than count calls arrive within 10 seconds.
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_.size() >= count; });
}

ProcedureTest::ProcedureTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  tallowmere::setServiceUrl(devServer.baseURL());
  tallowmere::setTenantCode("T01");
  followOnlineSwitch(online);
}

ProcedureTest::~ProcedureTest() {
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  tallowmere::CoreDataManager::shared().resetForTesting();
}

std::shared_ptr<ServerProcedure> ProcedureTest::makeProcedure(
    const ProcedureDescription& description, json body,
    ServerProcedure::FinishedCallBack callback) {
  return std::make_shared<ServerProcedure>(
      description, tallowmere::ProcedureRequest{std::move(body)}, std::move(callback));
}

bool ProcedureTest::runToEnd(const std::shared_ptr<ServerProcedure>& procedure) {
  auto finished = std::make_shared<Signal>();
  // The observer is attached before queueing so a fast finish cannot be missed.
  procedure->addFinishObserver([finished](const auto&) { finished->raise(); });
  // The queue is local and lives only until this method returns.
  platform::operations::ProcedureQueue queue;
  queue.add(procedure);
  return finished->wait();
}

void ProcedureTest::signIn() {
  tallowmere::LoginDetails user;
  user.userId = 4711;
  user.userName = "jdoe";
  user.employeeCode = "EMP-17";
  user.employeeName = "Jane Doe";
  user.jwtToken = "stale-token";
  manager.saveUser(user, std::nullopt, "");
}

std::vector<std::string> ProcedureTest::journeyTexts() {
  const auto file =
      corvina::CorvinaLogManager::shared().logFilePath(corvina::CorvinaLogManager::userJourney);
  std::istringstream lines(platform::readWholeFile(file).value_or(""));
  std::vector<std::string> texts;
  for (std::string line; std::getline(lines, line);) {
    // time, employee code, user name, text
    std::size_t at = 0;
    // Skips three tab-separated columns: "12:00\tEMP-17\tjdoe\tSigned in" yields "Signed in",
    // while a line with fewer than three tabs is kept whole.
    for (int column = 0; column < 3 && at != std::string::npos; ++column) {
      at = line.find('\t', at);
      if (at != std::string::npos) ++at;
    }
    texts.push_back(at == std::string::npos ? line : line.substr(at));
  }
  return texts;
}

}  // namespace tests
