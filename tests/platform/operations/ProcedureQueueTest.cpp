#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/operations/Procedure.h"
#include "platform/operations/ProcedureCondition.h"
#include "platform/operations/ProcedureQueue.h"
#include "tests/support/Signal.h"

namespace {

using namespace std::chrono_literals;
using platform::Error;
using platform::operations::MutuallyExclusive;
using platform::operations::Procedure;
using platform::operations::ProcedureCondition;
using platform::operations::ProcedureQueue;
using tests::eventually;
using tests::Signal;

// Records where and how often it ran; finishes only when the test says so.
class RecordingProcedure : public Procedure {
 public:
  void execute() override {
    {
      std::lock_guard lock(mutex_);
      threads_.push_back(std::this_thread::get_id());
    }
    started.raise();
  }

  int runs() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
  }
  std::thread::id firstThread() {
    std::lock_guard lock(mutex_);
    return threads_.front();
  }

  Signal started;

 private:
  std::mutex mutex_;
  std::vector<std::thread::id> threads_;
};

std::shared_ptr<RecordingProcedure> exclusiveProcedure(const std::string& category) {
  auto procedure = std::make_shared<RecordingProcedure>();
  procedure->addCondition(std::make_shared<MutuallyExclusive>(category));
  return procedure;
}

Signal& finishedSignal(Procedure& procedure) {
  auto signal = std::make_shared<Signal>();
  procedure.addFinishObserver([signal](const auto&) { signal->raise(); });
  return *signal;  // the observer keeps it alive until the procedure finishes
}

TEST(ProcedureQueue, RunsExecuteOnceOnAWorkerThreadAndKeepsTheProcedureUntilItFinishes) {
  ProcedureQueue queue;
  auto procedure = std::make_shared<RecordingProcedure>();
  std::weak_ptr<RecordingProcedure> watch = procedure;
  queue.add(procedure);
  ASSERT_TRUE(procedure->started.wait());

  EXPECT_NE(procedure->firstThread(), std::this_thread::get_id());
  EXPECT_TRUE(procedure->isExecuting());
  EXPECT_FALSE(procedure->isFinished());
  EXPECT_EQ(queue.operationCount(), 1u);

  auto held = procedure.get();
  procedure.reset();
  EXPECT_FALSE(watch.expired()) << "the queue owns an unfinished procedure";
  held->finish();
  EXPECT_EQ(queue.operationCount(), 0u);
  EXPECT_TRUE(eventually([&] { return watch.expired(); })) << "a finished procedure is let go";
}

TEST(ProcedureQueue, OnlyTheFirstFinishCounts) {
  ProcedureQueue queue;
  auto procedure = std::make_shared<RecordingProcedure>();
  int observed = 0;
  procedure->addFinishObserver([&](const std::optional<Error>&) { ++observed; });
  queue.add(procedure);
  ASSERT_TRUE(procedure->started.wait());

  const Error first{"POSIX", 503, "first", {{"error", "nil"}}};
  procedure->finish(first);
  procedure->finish(Error{"POSIX", 1, "second", {}});
  procedure->finish();

  EXPECT_EQ(observed, 1);
  EXPECT_EQ(procedure->error(), first);
  int lateObserved = 0;
  procedure->addFinishObserver([&](const std::optional<Error>& error) {
    ++lateObserved;
    EXPECT_EQ(error, first);
  });
  EXPECT_EQ(lateObserved, 1) << "an observer added after the finish runs at once";
}

TEST(ProcedureQueue, ExecuteMayBeCalledAgainDirectlyAfterTheQueueRun) {
  ProcedureQueue queue;
  auto procedure = std::make_shared<RecordingProcedure>();
  queue.add(procedure);
  ASSERT_TRUE(procedure->started.wait());
  procedure->finish();

  procedure->execute();  // the re-run after a token renewal happens outside any queue
  procedure->finish(Error{"POSIX", 401, "", {}});

  EXPECT_EQ(procedure->runs(), 2);
  EXPECT_EQ(procedure->error(), std::nullopt) << "finishing a finished procedure changes nothing";
}

TEST(ProcedureQueue, AddingTwiceOrAfterFinishingRunsNothingMore) {
  ProcedureQueue first;
  ProcedureQueue second;
  auto procedure = std::make_shared<RecordingProcedure>();
  first.add(procedure);
  second.add(procedure);
  EXPECT_EQ(second.operationCount(), 0u) << "a procedure goes to one queue only";
  ASSERT_TRUE(procedure->started.wait());
  procedure->finish();
  EXPECT_EQ(procedure->runs(), 1);

  auto finishedEarly = std::make_shared<RecordingProcedure>();
  finishedEarly->finish();
  first.add(finishedEarly);
  // A run holds its procedure until it returns, and counts before that: with the test its only
  // holder and no run counted, none was started.
  EXPECT_EQ(finishedEarly.use_count(), 1);
  EXPECT_EQ(finishedEarly->runs(), 0);
  EXPECT_EQ(first.operationCount(), 0u);
}

TEST(ProcedureQueue, CancelAllWithdrawsOnlyProceduresNotYetStarted) {
  ProcedureQueue queue;
  auto running = exclusiveProcedure("cancel-test");
  auto waiting = exclusiveProcedure("cancel-test");
  queue.add(running);
  ASSERT_TRUE(running->started.wait());
  queue.add(waiting);
  Signal& waitingFinished = finishedSignal(*waiting);

  queue.cancelAllOperations();

  ASSERT_TRUE(waitingFinished.wait());
  EXPECT_TRUE(waiting->isCancelled());
  EXPECT_EQ(waiting->runs(), 0);
  EXPECT_EQ(waiting->error(), std::nullopt);
  EXPECT_FALSE(running->isCancelled());
  EXPECT_FALSE(running->isFinished()) << "a started procedure runs on to its own finish";
  EXPECT_EQ(queue.operationCount(), 1u);

  running->finish();
  EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(ProcedureQueue, DroppingTheQueueCancelsNothing) {
  auto blocker = exclusiveProcedure("drop-test");
  auto later = exclusiveProcedure("drop-test");
  {
    ProcedureQueue queue;
    queue.add(blocker);
    ASSERT_TRUE(blocker->started.wait());
    queue.add(later);
  }
  EXPECT_EQ(later->runs(), 0);
  blocker->finish();
  ASSERT_TRUE(later->started.wait());
  EXPECT_FALSE(later->isCancelled());
  later->finish();
}

TEST(ProcedureQueue, MutualExclusionHoldsAcrossQueuesInArrivalOrder) {
  constexpr int kCount = 4;
  std::vector<std::unique_ptr<ProcedureQueue>> queues;
  std::vector<std::shared_ptr<RecordingProcedure>> procedures;
  for (int index = 0; index < kCount; ++index) {
    queues.push_back(std::make_unique<ProcedureQueue>());
    procedures.push_back(exclusiveProcedure("UIViewController"));
    queues.back()->add(procedures.back());
  }

  for (int index = 0; index < kCount; ++index) {
    ASSERT_TRUE(procedures[index]->started.wait()) << "procedure " << index;
    for (int later = index + 1; later < kCount; ++later) {
      EXPECT_FALSE(procedures[later]->started.isRaised())
          << "procedure " << later << " ran while " << index << " was unfinished";
    }
    procedures[index]->finish();
  }
}

TEST(ProcedureQueue, DifferentCategoriesAndUnconditionedProceduresRunTogether) {
  ProcedureQueue queue;
  auto first = exclusiveProcedure("category-a");
  auto second = exclusiveProcedure("category-b");
  auto free = std::make_shared<RecordingProcedure>();
  queue.add(first);
  queue.add(second);
  queue.add(free);

  EXPECT_TRUE(first->started.wait());
  EXPECT_TRUE(second->started.wait());
  EXPECT_TRUE(free->started.wait());
  EXPECT_EQ(queue.operationCount(), 3u);
  for (auto& procedure : {first, second, free}) procedure->finish();
}

TEST(ProcedureQueue, AFailingConditionFinishesTheProcedureWithItsErrorUnrun) {
  class Refusing : public ProcedureCondition {
   public:
    std::optional<Error> evaluate(const Procedure&) const override {
      return Error{"platform.operations", 1, "refused", {}};
    }
  };
  ProcedureQueue queue;
  auto procedure = exclusiveProcedure("refusal-test");
  procedure->addCondition(std::make_shared<Refusing>());
  auto next = exclusiveProcedure("refusal-test");
  Signal& finished = finishedSignal(*procedure);
  queue.add(procedure);
  queue.add(next);

  ASSERT_TRUE(finished.wait());
  EXPECT_EQ(procedure->runs(), 0);
  ASSERT_TRUE(procedure->error());
  EXPECT_EQ(procedure->error()->localizedDescription, "refused");
  ASSERT_TRUE(next->started.wait()) << "a refused procedure gives its category up";
  next->finish();
}

}  // namespace

TEST(ProcedureQueue, ASuspendedQueueStartsNothingUntilItResumesAndWithdrawsWhatWaits) {
  ProcedureQueue queue;
  queue.setSuspended(true);
  auto withdrawn = std::make_shared<RecordingProcedure>();
  auto exclusiveWithdrawn = exclusiveProcedure("suspended-queue");
  auto kept = exclusiveProcedure("suspended-queue");
  auto& withdrawnFinished = finishedSignal(*withdrawn);
  queue.add(withdrawn);
  queue.add(exclusiveWithdrawn);
  EXPECT_EQ(withdrawn->runs(), 0);
  EXPECT_EQ(queue.operationCount(), 2u);

  queue.cancelAllOperations();
  ASSERT_TRUE(withdrawnFinished.wait());
  EXPECT_TRUE(withdrawn->isCancelled());
  EXPECT_TRUE(exclusiveWithdrawn->isCancelled());
  queue.add(kept);
  queue.setSuspended(false);

  ASSERT_TRUE(kept->started.wait()) << "a withdrawn procedure leaves its category free";
  EXPECT_EQ(withdrawn->runs(), 0);
  EXPECT_EQ(exclusiveWithdrawn->runs(), 0);
  EXPECT_FALSE(queue.isSuspended());
  kept->finish();
  EXPECT_EQ(queue.operationCount(), 0u);
}
