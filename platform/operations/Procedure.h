#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform::operations {

class ProcedureCondition;
class ProcedureQueue;

// One piece of work with shared ownership (create it with std::make_shared). A ProcedureQueue
// calls execute() once on a worker thread of its own, never the main thread, after the
// procedure's conditions hold. The procedure stays unfinished until it calls finish(), which may
// happen long after execute() has returned, on any thread.
class Procedure : public std::enable_shared_from_this<Procedure> {
 public:
  using FinishObserver = std::function<void(const std::optional<Error>&)>;

  Procedure() = default;
  virtual ~Procedure() = default;
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;

  // The work. May also be called again directly by the procedure's owner for a second run; the
  // queue is then no longer involved.
  virtual void execute() = 0;

  // Ends the procedure, with an error or none. Only the first call counts.
  void finish(std::optional<Error> error = std::nullopt);

  // Checked before execute(); add conditions before the procedure goes to a queue.
  void addCondition(std::shared_ptr<const ProcedureCondition> condition);

  // Runs once, on the thread that finishes the procedure; at once when it has finished already.
  void addFinishObserver(FinishObserver observer);

  bool isExecuting() const;
  bool isFinished() const;
  // True when a queue withdrew the procedure before it started.
  bool isCancelled() const;
  std::optional<Error> error() const;

 private:
  friend class ProcedureQueue;
  enum class State { created, enqueued, executing, finished };

  bool markEnqueued();
  void runFromQueue();
  void withdraw();
  std::vector<std::shared_ptr<const ProcedureCondition>> conditions() const;

  mutable std::mutex mutex_;
  State state_ = State::created;
  bool cancelled_ = false;
  std::optional<Error> error_;
  std::vector<std::shared_ptr<const ProcedureCondition>> conditions_;
  std::vector<FinishObserver> finishObservers_;
};

}  // namespace platform::operations
