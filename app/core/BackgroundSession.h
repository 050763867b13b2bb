#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "app/core/BackgroundSessionDelegate.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/RequestSession.h"

namespace tallowmere {

// The request session of one procedure run. It makes one download, writes the journey line the
// outcome calls for and hands the outcome to its delegate, on its own thread. The delegate is
// held strongly until the procedure lets go of it; while the download runs, the download keeps
// the session. Create it with std::make_shared.
class BackgroundSession : public std::enable_shared_from_this<BackgroundSession> {
 public:
  // The resource time-out follows the procedure's class name inside the identifier.
  explicit BackgroundSession(std::string sessionIdentifier);
  BackgroundSession(const BackgroundSession&) = delete;
  BackgroundSession& operator=(const BackgroundSession&) = delete;

  const std::string& identifier() const { return session_.identifier(); }
  const platform::net::SessionTimeouts& timeouts() const { return session_.timeouts(); }

  std::shared_ptr<BackgroundSessionDelegate> backgroundSessionDelegate() const;
  void setBackgroundSessionDelegate(std::shared_ptr<BackgroundSessionDelegate> delegate);

  // Starts the session's one download. False when it has started one already or no thread could
  // be had; nothing is reported for that call then.
  bool startDownload(platform::net::HTTPRequest request);
  bool hasStarted() const;

 private:
  void deliver(const platform::net::SessionOutcome& outcome);

  platform::net::RequestSession session_;
  mutable std::mutex mutex_;
  std::shared_ptr<BackgroundSessionDelegate> delegate_;
  bool started_ = false;
};

}  // namespace tallowmere
