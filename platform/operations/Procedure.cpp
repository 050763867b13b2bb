/*
 * Drives a procedure through created, enqueued, executing and finished under one mutex. The queue,
 * as friend, claims it with markEnqueued. It then either starts it with runFromQueue, which
 * finishes it with the first failing condition or calls execute(), or withdraws it unstarted with
 * withdraw. finish records the outcome once and passes it to the observers gathered by
 * addFinishObserver.
 */
#include "platform/operations/Procedure.h"

#include "platform/operations/ProcedureCondition.h"

namespace platform::operations {

void Procedure::finish(std::optional<Error> error) {
  // An observer may drop the last owner (the queue); stay alive until the observers are done.
  const auto keepAlive = weak_from_this().lock();
  std::vector<FinishObserver> observers;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::finished) return;
    state_ = State::finished;
    error_ = std::move(error);
    // Observers are called only after the lock is released, so one can call error() or
    // isFinished() on this non-recursive mutex without deadlock.
    observers.swap(finishObservers_);
  }
  const auto finalError = this->error();
  for (auto& observer : observers) observer(finalError);
}

void Procedure::addCondition(std::shared_ptr<const ProcedureCondition> condition) {
  std::lock_guard lock(mutex_);
  conditions_.push_back(std::move(condition));
}

void Procedure::addFinishObserver(FinishObserver observer) {
  std::unique_lock lock(mutex_);
  if (state_ != State::finished) {
    finishObservers_.push_back(std::move(observer));
    return;
  }
  const auto finalError = error_;
  lock.unlock();
  observer(finalError);
}

bool Procedure::isExecuting() const {
  std::lock_guard lock(mutex_);
  return state_ == State::executing;
}

bool Procedure::isFinished() const {
  std::lock_guard lock(mutex_);
  return state_ == State::finished;
}

bool Procedure::isCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

std::optional<Error> Procedure::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

bool Procedure::markEnqueued() {
  std::lock_guard lock(mutex_);
  if (state_ != State::created) return false;
  state_ = State::enqueued;
  return true;
}

void Procedure::runFromQueue() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::enqueued) return;  // withdrawn meanwhile
    state_ = State::executing;
  }
  // Conditions are evaluated on a copy, outside the lock, because evaluate receives the procedure
  // and may query it.
  for (const auto& condition : conditions()) {
    if (auto failure = condition->evaluate(*this)) {
      finish(std::move(failure));
      return;
    }
  }
  execute();
}

void Procedure::withdraw() {
  {
    std::lock_guard lock(mutex_);
    // Only an enqueued procedure is withdrawn; one already executing runs on.
    if (state_ != State::enqueued) return;
    cancelled_ = true;
  }
  finish();
}

std::vector<std::shared_ptr<const ProcedureCondition>> Procedure::conditions() const {
  std::lock_guard lock(mutex_);
  return conditions_;
}

}  // namespace platform::operations
