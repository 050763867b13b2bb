#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "app/core/APIDataRequest.h"
#include "app/core/BackgroundSession.h"
#include "app/core/BackgroundSessionDelegate.h"
#include "platform/foundation/Error.h"
#include "platform/operations/Procedure.h"

namespace tallowmere {

// Base of every server call; one instance carries one call. It tests reachability, asks the
// subclass for its request, posts it as JSON (with the bearer token when setHeader is set) on a
// request session of its own, routes the answer by status to the two handlers the subclass
// overrides, reports outages, and finishes. Create subclasses with std::make_shared.
//
// Threads: execute() runs on the queue's worker thread (so does the offline answer and its
// handler); the answer's handler runs on the request session's thread.
class URLSessionProcedure : public platform::operations::Procedure,
                            public BackgroundSessionDelegate {
 public:
  // Success of a token renewal (true), or why it failed.
  using RenewalResult = std::variant<bool, platform::Error>;
  using RenewalCompletion = std::function<void(const RenewalResult&)>;

  // `className` names the concrete class: the request sessions are named after it, and their
  // resource time-out depends on it.
  explicit URLSessionProcedure(std::string className);

  // When set, the request carries "Authorization: Bearer <token>". Set before queueing.
  std::atomic<bool> setHeader = false;
  // When cleared, no service-unavailable alert follows this call's outage: its caller says so in
  // its own words. Set before queueing.
  std::atomic<bool> showsOutageAlert = true;

  const std::string& className() const { return className_; }
  std::shared_ptr<BackgroundSession> backgroundSession() const;
  void setBackgroundSession(std::shared_ptr<BackgroundSession> session);

  // What to send; none finishes the procedure without an answer. Base: none.
  virtual std::optional<APIDataRequest> getDataRequest();
  // Answers with status 200 or 201. Base: nothing.
  virtual void handleJSONResponse(const platform::json::Value& json, int statusCode);
  // Every other outcome, as an object with member "error" (or "ErrorDescription" for a request
  // that can't be built). Base: nothing.
  virtual void handleJsonErrorResponse(const platform::json::Value& json, int statusCode);

  // One run. The queue calls it once; after a token renewal the procedure calls it again
  // directly, for a full new run with a new session.
  void execute() override;
  void callAPI(const APIDataRequest& dataRequest);

  void successResult(int statusCode, const platform::json::Value& json) override;
  void failureResult(int statusCode, const std::optional<platform::json::Value>& json,
                     const std::optional<platform::Error>& error) override;

  // Finishes with an error in the POSIX domain: code the status, "error" the message.
  void finishWithError(int statusCode, const std::string& message);
  // Lets go of the session and the session of the procedure.
  void clearReference();

  // Asks the server for a new bearer token for the saved user, stores it, and reports on the
  // token request's thread. Returns at once.
  static void renewJWTToken(RenewalCompletion completion);

 protected:
  // The service-unavailable alert, unless the caller tells the outage itself.
  void tellOutage();

 private:
  std::shared_ptr<BackgroundSession> makeSession();
  // A session for this run: the current one while it is unused, else a fresh one.
  std::shared_ptr<BackgroundSession> sessionForRun();
  // Answers without sending: the handler, then finish.
  void answerAtOnce(const platform::json::Value& json, int statusCode);
  void finishWithError(int statusCode, const std::string& message,
                       const std::shared_ptr<BackgroundSession>& answered);
  // Lets go of the session of one answered run; a newer run's session stays.
  void clearReference(const std::shared_ptr<BackgroundSession>& answered);
  std::shared_ptr<BackgroundSessionDelegate> selfAsDelegate();

  const std::string className_;
  mutable std::mutex mutex_;
  std::shared_ptr<BackgroundSession> backgroundSession_;
};

// Whether an error answer stands for a call that got no answer at all (no connection, a failed
// TLS handshake, a time-out): the 503 that no service sent.
bool isUnansweredCall(const platform::json::Value& json, int statusCode);

// Whether an error answer is the one given without sending because the device is offline.
bool isOfflineAnswer(const platform::json::Value& json, int statusCode);

// Whether an error answer is a service outage (a 503, or no answer at all) rather than the
// offline answer: the procedure's service-unavailable alert has told the person, unless the
// caller cleared showsOutageAlert.
bool isServiceOutage(const platform::json::Value& json, int statusCode);

}  // namespace tallowmere
