#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/SessionTimeouts.h"

namespace platform::dispatch {
class SerialQueue;
}

namespace platform::net {

class DownloadSession;
class DownloadTask;

// What a download session tells about its tasks, each call on the session's delegate queue, in
// the order things happened. All of them do nothing unless overridden.
class DownloadSessionDelegate {
 public:
  virtual ~DownloadSessionDelegate() = default;
  // A piece of the body was written; the expected total is -1 when the answer announced none.
  virtual void didWriteData(DownloadSession& session, DownloadTask& task, std::int64_t bytesWritten,
                            std::int64_t totalBytesWritten, std::int64_t totalBytesExpectedToWrite);
  // The body is whole in a temporary file, which is removed once this returns.
  virtual void didFinishDownloadingTo(DownloadSession& session, DownloadTask& task,
                                      const std::filesystem::path& location);
  virtual void didResumeAtOffset(DownloadSession& session, DownloadTask& task,
                                 std::int64_t fileOffset, std::int64_t expectedTotalBytes);
  // The task's last event: no error when an answer came (whatever its status).
  virtual void didCompleteWithError(DownloadSession& session, DownloadTask& task,
                                    const std::optional<Error>& error);
  virtual void didFinishEventsForBackgroundSession(DownloadSession& session);
  virtual void didBecomeInvalidWithError(DownloadSession& session,
                                         const std::optional<Error>& error);
};

// One download: made suspended by its session, started by resume().
class DownloadTask : public std::enable_shared_from_this<DownloadTask> {
 public:
  enum class State { suspended, running, canceling, completed };

  std::uint64_t taskIdentifier() const { return identifier_; }
  // The request the task was made with.
  const std::optional<HTTPRequest>& originalRequest() const { return originalRequest_; }
  State state() const { return state_; }

  // Starts the transfer on a thread of its own; a task starts once.
  void resume();
  // Ends a running transfer; it completes with a cancellation error.
  void cancel();

  DownloadTask(std::weak_ptr<DownloadSession> session, std::uint64_t identifier,
               HTTPRequest request);

 private:
  friend class DownloadSession;
  std::weak_ptr<DownloadSession> session_;
  const std::uint64_t identifier_;
  const std::optional<HTTPRequest> originalRequest_;
  std::atomic<State> state_ = State::suspended;
};

// Downloads to temporary files under the app home's tmp folder and reports each task's events
// to its delegate (held weakly) on its delegate queue. Tasks keep their session alive while they
// run. Create with make().
class DownloadSession : public std::enable_shared_from_this<DownloadSession> {
 public:
  static constexpr const char* cancelledDomain = "NSURLErrorDomain";
  static constexpr int cancelledCode = -999;

  static std::shared_ptr<DownloadSession> make(
      SessionTimeouts configuration, std::weak_ptr<DownloadSessionDelegate> delegate,
      std::shared_ptr<dispatch::SerialQueue> delegateQueue);
  // A delegate queue that may be let go of from its own thread.
  static std::shared_ptr<dispatch::SerialQueue> makeDelegateQueue(std::string label);

  const SessionTimeouts& configuration() const { return configuration_; }
  // A suspended task; nothing once the session is invalidated.
  std::shared_ptr<DownloadTask> downloadTask(HTTPRequest request);
  // No new tasks; running ones end; the delegate then hears didBecomeInvalidWithError.
  void invalidateAndCancel();
  bool isInvalidated() const { return invalidated_; }

  DownloadSession(SessionTimeouts configuration, std::weak_ptr<DownloadSessionDelegate> delegate,
                  std::shared_ptr<dispatch::SerialQueue> delegateQueue);

 private:
  friend class DownloadTask;
  // Runs `event` with the delegate on the delegate queue, when both are still there.
  template <class Event>
  void notify(Event event);
  void run(const std::shared_ptr<DownloadTask>& task);

  const SessionTimeouts configuration_;
  const std::weak_ptr<DownloadSessionDelegate> delegate_;
  const std::shared_ptr<dispatch::SerialQueue> delegateQueue_;
  std::atomic<std::uint64_t> nextIdentifier_ = 1;
  std::atomic<bool> invalidated_ = false;
  std::mutex tasksMutex_;
  std::vector<std::weak_ptr<DownloadTask>> tasks_;
};

}  // namespace platform::net
