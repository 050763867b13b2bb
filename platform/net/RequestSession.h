#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/HTTPRequest.h"
#include "platform/net/SessionOutcome.h"
#include "platform/net/SessionTimeouts.h"

namespace platform::net {

// One request session for one run of a server call: it makes one transfer on a thread of its own
// and reports exactly one outcome there. The thread keeps what it needs, so the session object
// may be dropped at any time, from the completion too; nothing ever joins that thread.
class RequestSession {
 public:
  using Completion = std::function<void(const SessionOutcome&)>;
  using TextProvider = std::function<std::string()>;

  // Time-outs chosen by the identifier (SessionTimeouts::forIdentifier).
  explicit RequestSession(std::string identifier);
  RequestSession(std::string identifier, SessionTimeouts timeouts);
  RequestSession(const RequestSession&) = delete;
  RequestSession& operator=(const RequestSession&) = delete;

  // "<type name>_<milliseconds since 1970, rounded>", e.g.
  // "Tallowmere.SomeProcedure_1700000000000".
  static std::string makeIdentifier(std::string_view qualifiedTypeName);

  const std::string& identifier() const { return identifier_; }
  const SessionTimeouts& timeouts() const { return timeouts_; }

  // The text of member "ErrorDescription" when no HTTP answer came; asked when the outcome is
  // made. By default "Something went wrong.".
  void setErrorDescriptionText(TextProvider provider);

  // Starts the session's one transfer. The completion runs once, on the session's thread, never
  // before this returns, and is released right after. A session takes one transfer only: a
  // second call returns false and does nothing; so does a call when no thread can be started, and
  // the completion is then never called.
  bool startDownload(HTTPRequest request, Completion completion);

  // Waits until the transfers of the process have ended, their completions too, or `limit` has
  // passed; whether they all ended. For tests that must not end while a transfer still writes.
  static bool waitForTransfersForTesting(std::chrono::milliseconds limit);

 private:
  std::string identifier_;
  SessionTimeouts timeouts_;
  TextProvider errorDescriptionText_;
  std::atomic<bool> started_ = false;
};

}  // namespace platform::net
