/*
 * Runs download tasks, each on a detached thread of its own, which streams the body into a
 * temporary file with a unique name. A weakly held delegate hears about progress, the finished
 * file and completion through a serial delegate queue. A task goes suspended to running on resume,
 * running to canceling on cancel, and ends completed after run. cancel only sets the state, which
 * the sink and the cancel check read on the transfer thread. The session keeps weak references to
 * its tasks, so invalidateAndCancel reaches running ones without keeping finished ones alive.
 * Every event and the file's removal go through the same queue, so the delegate sees them in the
 * order they happened.
 */
#include "platform/net/DownloadSession.h"

#include <fstream>
#include <thread>

#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/UUID.h"
#include "platform/net/CurlTransfer.h"

namespace platform::net {

// Empty defaults, so a delegate overrides only the events it needs.
void DownloadSessionDelegate::didWriteData(DownloadSession&, DownloadTask&, std::int64_t,
                                           std::int64_t, std::int64_t) {}
void DownloadSessionDelegate::didFinishDownloadingTo(DownloadSession&, DownloadTask&,
                                                     const std::filesystem::path&) {}
void DownloadSessionDelegate::didResumeAtOffset(DownloadSession&, DownloadTask&, std::int64_t,
                                                std::int64_t) {}
void DownloadSessionDelegate::didCompleteWithError(DownloadSession&, DownloadTask&,
                                                   const std::optional<Error>&) {}
void DownloadSessionDelegate::didFinishEventsForBackgroundSession(DownloadSession&) {}
void DownloadSessionDelegate::didBecomeInvalidWithError(DownloadSession&,
                                                        const std::optional<Error>&) {}

DownloadTask::DownloadTask(std::weak_ptr<DownloadSession> session, std::uint64_t identifier,
                           HTTPRequest request)
    : session_(std::move(session)), identifier_(identifier), originalRequest_(std::move(request)) {}

void DownloadTask::resume() {
  State expected = State::suspended;
  // Only the call that moves suspended to running starts a thread; a second resume, or one after
  // cancel or completion, does nothing.
  if (!state_.compare_exchange_strong(expected, State::running)) return;
  auto session = session_.lock();
  if (!session) {
    // With the session gone the task ends without any delegate event, since no queue is left to
    // report on.
    state_ = State::completed;
    return;
  }
  // The thread keeps the session and the task; nothing joins it.
  std::thread([session, task = shared_from_this()] { session->run(task); }).detach();
}

void DownloadTask::cancel() {
  State expected = State::running;
  // Only a running task becomes canceling; cancelling a suspended task does nothing, so it can
  // still be resumed.
  state_.compare_exchange_strong(expected, State::canceling);
}

std::shared_ptr<dispatch::SerialQueue> DownloadSession::makeDelegateQueue(std::string label) {
  // A queue can't join its own thread: when its last owner lets go there, a pool thread ends it.
  return std::shared_ptr<dispatch::SerialQueue>(
      new dispatch::SerialQueue(std::move(label)), [](dispatch::SerialQueue* queue) {
        if (queue->isCurrent()) {
          dispatch::globalQueue().async([queue] { delete queue; });
        } else {
          delete queue;
        }
      });
}

std::shared_ptr<DownloadSession> DownloadSession::make(
    SessionTimeouts configuration, std::weak_ptr<DownloadSessionDelegate> delegate,
    std::shared_ptr<dispatch::SerialQueue> delegateQueue) {
  return std::make_shared<DownloadSession>(configuration, std::move(delegate),
                                           std::move(delegateQueue));
}

DownloadSession::DownloadSession(SessionTimeouts configuration,
                                 std::weak_ptr<DownloadSessionDelegate> delegate,
                                 std::shared_ptr<dispatch::SerialQueue> delegateQueue)
    : configuration_(configuration),
      delegate_(std::move(delegate)),
      delegateQueue_(std::move(delegateQueue)) {}

template <class Event>
void DownloadSession::notify(Event event) {
  delegateQueue_->async(
      [weakSelf = weak_from_this(), delegate = delegate_, event = std::move(event)] {
        const auto self = weakSelf.lock();
        const auto target = delegate.lock();
        if (self && target) event(*target, *self);
      });
}

std::shared_ptr<DownloadTask> DownloadSession::downloadTask(HTTPRequest request) {
  if (invalidated_) return nullptr;
  // The atomic increment keeps identifiers distinct across threads, starting at 1.
  auto task =
      std::make_shared<DownloadTask>(weak_from_this(), nextIdentifier_++, std::move(request));
  std::lock_guard lock(tasksMutex_);
  // Finished tasks are pruned on each new one, so the list doesn't grow with every download.
  std::erase_if(tasks_, [](const auto& known) { return known.expired(); });
  tasks_.push_back(task);
  return task;
}

void DownloadSession::invalidateAndCancel() {
  // exchange lets only the first call through; later ones, even concurrent ones, return at once.
  if (invalidated_.exchange(true)) return;
  std::vector<std::weak_ptr<DownloadTask>> tasks;
  {
    std::lock_guard lock(tasksMutex_);
    // The list is swapped out under the lock and the tasks are cancelled after it is released.
    tasks.swap(tasks_);
  }
  for (const auto& known : tasks) {
    if (const auto task = known.lock()) task->cancel();
  }
  // Queued right after the cancel requests; running tasks post their completion events later from
  // their own threads.
  notify([](DownloadSessionDelegate& delegate, DownloadSession& session) {
    delegate.didBecomeInvalidWithError(session, std::nullopt);
  });
}

void DownloadSession::run(const std::shared_ptr<DownloadTask>& task) {
  const auto location = AppHome::shared().tmp() / ("Download-" + makeUUIDString() + ".tmp");
  std::ofstream file(location, std::ios::binary | std::ios::trunc);
  // A file that can't be opened makes the sink refuse the first piece, and the task ends with the
  // write error even when the body is empty.
  bool writeFailed = !file;
  std::int64_t written = 0;
  const auto sink = [&](std::string_view piece, std::int64_t expected) {
    // Refusing here aborts the transfer in curl.
    if (task->state() == DownloadTask::State::canceling || writeFailed) return false;
    file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (!file) {
      writeFailed = true;
      return false;
    }
    written += static_cast<std::int64_t>(piece.size());
    // Each event carries the piece size and the running total at write time: pieces of 1000 and
    // 500 bytes give (1000, 1000) and (500, 1500).
    notify([task, size = static_cast<std::int64_t>(piece.size()), total = written, expected](
               DownloadSessionDelegate& delegate, DownloadSession& session) {
      delegate.didWriteData(session, *task, size, total, expected);
    });
    return true;
  };
  // Blocks this thread until the transfer ends; a cancel from another thread is seen at the next
  // progress callback or the next piece.
  const auto result = performTransfer(*task->originalRequest(), configuration_, sink, [&task] {
    return task->state() == DownloadTask::State::canceling;
  });
  file.close();
  // close flushes what is still buffered, so a failed flush also counts as a write failure.
  writeFailed = writeFailed || file.fail();

  std::optional<Error> error;
  // Cancellation outranks a write failure, which outranks a transfer error; an answer with any
  // HTTP status completes without error.
  if (task->state() == DownloadTask::State::canceling) {
    error = Error{cancelledDomain, cancelledCode, "cancelled", {}};
  } else if (writeFailed) {
    error = Error{"NSCocoaErrorDomain", 640, "The download could not be written.", {}};
  } else if (result.transferError) {
    error = result.transferError;
  }
  if (!error) {
    // Only a download that ended without error hands its file to the delegate.
    notify([task, location](DownloadSessionDelegate& delegate, DownloadSession& session) {
      delegate.didFinishDownloadingTo(session, *task, location);
    });
  }
  // After the delegate has seen the file (the queue keeps the order), it goes.
  delegateQueue_->async([location] {
    std::error_code ignored;
    std::filesystem::remove(location, ignored);
  });
  notify([task, error](DownloadSessionDelegate& delegate, DownloadSession& session) {
    delegate.didCompleteWithError(session, *task, error);
  });
  // The events are only queued by now, so the delegate's callbacks may run before or after the
  // task reads as completed.
  task->state_ = DownloadTask::State::completed;
}

}  // namespace platform::net
