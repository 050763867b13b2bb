#pragma once

#include <cstddef>
#include <memory>

namespace platform::operations {

class Procedure;
struct ProcedureQueueState;

// Runs the procedures added to it, each on a worker thread of its own, as soon as its
// mutual-exclusion categories are free. The queue keeps a procedure until it finishes. Dropping
// the queue cancels nothing: what was added still runs to its end.
class ProcedureQueue {
 public:
  ProcedureQueue();
  ~ProcedureQueue();
  ProcedureQueue(const ProcedureQueue&) = delete;
  ProcedureQueue& operator=(const ProcedureQueue&) = delete;

  // A procedure goes to one queue once; adding it again, or after it finished, does nothing.
  void add(std::shared_ptr<Procedure> procedure);

  // Withdraws the procedures that have not started yet: they finish without running. Started
  // ones run on and finish as usual.
  void cancelAllOperations();

  // Procedures added and not yet finished.
  std::size_t operationCount() const;

  // A suspended queue starts nothing: what is added waits (and may be withdrawn) until the
  // queue resumes. Started procedures run on.
  void setSuspended(bool suspended);
  bool isSuspended() const;

 private:
  std::shared_ptr<ProcedureQueueState> state_;
};

}  // namespace platform::operations
