#include "platform/operations/ProcedureQueue.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/operations/ExclusivityLedger.h"
#include "platform/operations/Procedure.h"
#include "platform/operations/ProcedureCondition.h"
#include "platform/operations/ProceduresInFlight.h"

namespace platform::operations {
namespace {

std::atomic<int> proceduresCounted{0};

// One procedure counted from its adding until its end, or until the count is dropped unended.
class InFlight {
 public:
  InFlight() { ++proceduresCounted; }
  ~InFlight() { end(); }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  void end() {
    if (!ended_.exchange(true)) --proceduresCounted;
  }

 private:
  std::atomic<bool> ended_{false};
};

}  // namespace

int proceduresInFlight() { return proceduresCounted.load(); }

// Shared by the queue handle and the finish observers of its procedures, so that the queue's
// bookkeeping outlives the handle while anything it runs is unfinished.
struct ProcedureQueueState {
  mutable std::mutex mutex;
  std::vector<std::shared_ptr<Procedure>> unfinished;
  bool suspended = false;
  // Added while suspended, with how to start each.
  std::vector<std::function<void()>> held;

  void remove(const Procedure* procedure) {
    std::lock_guard lock(mutex);
    std::erase_if(unfinished, [procedure](const auto& held) { return held.get() == procedure; });
  }
};

ProcedureQueue::ProcedureQueue() : state_(std::make_shared<ProcedureQueueState>()) {}

ProcedureQueue::~ProcedureQueue() = default;

void ProcedureQueue::add(std::shared_ptr<Procedure> procedure) {
  if (!procedure || !procedure->markEnqueued()) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->unfinished.push_back(procedure);
  }

  std::vector<std::string> categories;
  for (const auto& condition : procedure->conditions()) {
    if (auto category = condition->mutuallyExclusiveCategory()) categories.push_back(*category);
  }

  // Each procedure runs on a thread of its own, which ends when execute() returns, whether or not
  // the procedure has finished by then.
  const auto launch = [](std::shared_ptr<Procedure> toRun) {
    std::thread([toRun = std::move(toRun)] { toRun->runFromQueue(); }).detach();
  };
  const Procedure* key = procedure.get();
  auto inFlight = std::make_shared<InFlight>();
  procedure->addFinishObserver(
      [state = state_, key, exclusive = !categories.empty(), inFlight](auto&) {
        if (exclusive) ExclusivityLedger::shared().leave(key);
        state->remove(key);
        // Observers run in the order added: those of the procedure's caller, added before it was
        // queued, have posted their work to the main queue by now.
        inFlight->end();
      });

  auto start = [procedure, launch, categories = std::move(categories)]() mutable {
    if (procedure->isFinished()) return;  // withdrawn while held
    if (categories.empty()) return launch(procedure);
    ExclusivityLedger::shared().enter(procedure.get(), std::move(categories),
                                      [procedure, launch] { launch(procedure); });
  };
  {
    std::lock_guard lock(state_->mutex);
    if (state_->suspended) {
      state_->held.push_back(std::move(start));
      return;
    }
  }
  start();
}

void ProcedureQueue::setSuspended(bool suspended) {
  std::vector<std::function<void()>> toStart;
  {
    std::lock_guard lock(state_->mutex);
    state_->suspended = suspended;
    if (!suspended) toStart.swap(state_->held);
  }
  // A withdrawn procedure finishes without running: its start does nothing.
  for (auto& start : toStart) start();
}

bool ProcedureQueue::isSuspended() const {
  std::lock_guard lock(state_->mutex);
  return state_->suspended;
}

void ProcedureQueue::cancelAllOperations() {
  std::vector<std::shared_ptr<Procedure>> snapshot;
  {
    std::lock_guard lock(state_->mutex);
    snapshot = state_->unfinished;
  }
  for (const auto& procedure : snapshot) procedure->withdraw();
}

std::size_t ProcedureQueue::operationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->unfinished.size();
}

}  // namespace platform::operations
