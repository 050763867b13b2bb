#include "platform/operations/ProcedureQueue.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/operations/ExclusivityLedger.h"
#include "platform/operations/Procedure.h"
#include "platform/operations/ProcedureCondition.h"

namespace platform::operations {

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
  procedure->addFinishObserver([state = state_, key, exclusive = !categories.empty()](auto&) {
    if (exclusive) ExclusivityLedger::shared().leave(key);
    state->remove(key);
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
