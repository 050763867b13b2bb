#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/json/JsonFwd.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/RequestSession.h"

namespace corvina {

// Hears the one outcome of a BackgroundSession, on that session's own thread.
class BackgroundSessionDelegate {
 public:
  virtual ~BackgroundSessionDelegate() = default;
  // An answer read as JSON (whatever its status), or a 200/201 answer handed on as text.
  virtual void successResult(std::int64_t statusCode, const platform::json::Value& json) = 0;
  // No usable answer: status 0 and {"ErrorDescription": "Something went wrong."} when no HTTP
  // answer came at all.
  virtual void failureResult(std::int64_t statusCode,
                             const std::optional<platform::json::Value>& json,
                             const std::optional<platform::Error>& error) = 0;
};

// Carries one request of the framework's request layer: one transfer, with a 60-second limit on
// the whole of it, on a thread of its own, and one outcome for its delegate there. The delegate
// is held strongly; the owner cuts the tie. The transfer keeps the session alive until its
// outcome is delivered. Make with std::make_shared.
class BackgroundSession : public std::enable_shared_from_this<BackgroundSession> {
 public:
  explicit BackgroundSession(std::string sessionIdentifier);
  ~BackgroundSession();
  BackgroundSession(const BackgroundSession&) = delete;
  BackgroundSession& operator=(const BackgroundSession&) = delete;

  const std::string& identifier() const { return session_.identifier(); }

  std::shared_ptr<BackgroundSessionDelegate> backgroundSessionDelegate() const;
  void setBackgroundSessionDelegate(std::shared_ptr<BackgroundSessionDelegate> delegate);

  // Run once on the main queue after the session's events are all delivered, then cleared.
  std::function<void()> savedCompletionHandler;

  // Sends the prepared request. Once per session; a second call does nothing.
  void start(platform::net::HTTPRequest request);

 private:
  void deliver(const platform::net::SessionOutcome& outcome);
  void didFinishEvents();

  platform::net::RequestSession session_;
  mutable std::mutex mutex_;
  std::shared_ptr<BackgroundSessionDelegate> delegate_;
};

}  // namespace corvina
