/*
 * Implements the base server call. execute checks reachability, takes the subclass's request,
 * binds the procedure as the delegate of an unused session and passes the request to callAPI,
 * which builds the JSON request and starts the download. The session later calls successResult or
 * failureResult. These map every outcome onto handleJSONResponse or handleJsonErrorResponse, raise
 * the outage alert where due, finish the procedure and drop the answered session. The free
 * functions sort the resulting error answers by status and "error" text: 503 with the offline
 * text, 503 with the status-0 text, and every other 503.
 */
#include "app/core/URLSessionProcedure.h"

#include <chrono>

#include "app/core/BearerToken.h"
#include "app/core/InternetReachability.h"
#include "app/core/LogManager.h"
#include "app/core/ResourceStrings.h"
#include "app/core/ServiceUnavailableAlert.h"
#include "app/model/CoreDataManager.h"
#include "platform/json/JSONBody.h"
#include "platform/net/RequestURL.h"

namespace tallowmere {
namespace {

using platform::json::Value;

constexpr std::chrono::seconds kRequestTimeout{60};
constexpr const char* kPosixErrorDomain = "NSPOSIXErrorDomain";

std::string localized(std::string_view key, std::string_view defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

Value somethingWentWrong() {
  return Value{{"ErrorDescription", localized("SomethingWentWrong", "Something went wrong.")}};
}

// "API Error: Status Code" with the status.
std::string statusText(int statusCode) {
  // For example, 404 gives "API Error: Status Code 404", and 0 gives "... 0", which is the text
  // isUnansweredCall looks for.
  return localized("ApiError", "API Error: Status Code") + " " + std::to_string(statusCode);
}

}  // namespace

bool isUnansweredCall(const Value& json, int statusCode) {
  // Matches what failureResult sends for status 0 or for a broken 200/201: status 503 with "error"
  // equal to statusText(0).
  if (statusCode != 503 || !json.is_object()) return false;
  const auto error = json.find("error");
  return error != json.end() && error->is_string() && error->get<std::string>() == statusText(0);
}

bool isOfflineAnswer(const Value& json, int statusCode) {
  if (statusCode != 503 || !json.is_object()) return false;
  const auto error = json.find("error");
  // Compares against the same table text that execute places in its offline answer, so both follow
  // any change to that entry.
  return error != json.end() && error->is_string() &&
         error->get<std::string>() == resourceString("AMNoInternet");
}

bool isServiceOutage(const Value& json, int statusCode) {
  // Every 503 except the offline answer counts, including the unanswered call. A body that is not
  // an object still counts, because isOfflineAnswer returns false for it.
  return statusCode == 503 && !isOfflineAnswer(json, statusCode);
}

URLSessionProcedure::URLSessionProcedure(std::string className)
    : className_(std::move(className)), backgroundSession_(makeSession()) {}

std::shared_ptr<BackgroundSession> URLSessionProcedure::makeSession() {
  // All instances of one class get session identifiers built from the same class name.
  return std::make_shared<BackgroundSession>(
      platform::net::RequestSession::makeIdentifier("Tallowmere." + className_));
}

std::shared_ptr<BackgroundSession> URLSessionProcedure::backgroundSession() const {
  std::lock_guard lock(mutex_);
  return backgroundSession_;
}

void URLSessionProcedure::setBackgroundSession(std::shared_ptr<BackgroundSession> session) {
  std::lock_guard lock(mutex_);
  backgroundSession_ = std::move(session);
}

std::optional<APIDataRequest> URLSessionProcedure::getDataRequest() { return std::nullopt; }

void URLSessionProcedure::handleJSONResponse(const Value&, int) {}

void URLSessionProcedure::handleJsonErrorResponse(const Value&, int) {}

std::shared_ptr<BackgroundSessionDelegate> URLSessionProcedure::selfAsDelegate() {
  // Aliasing constructor: the pointer shares ownership of the whole procedure but points at its
  // delegate base, so a session holding it keeps the procedure alive. shared_from_this throws when
  // no shared_ptr owns the procedure.
  return std::shared_ptr<BackgroundSessionDelegate>(shared_from_this(),
                                                    static_cast<BackgroundSessionDelegate*>(this));
}

std::shared_ptr<BackgroundSession> URLSessionProcedure::sessionForRun() {
  std::lock_guard lock(mutex_);
  // A re-run after a renewal may start before the refused run has let go of its used session.
  if (!backgroundSession_ || backgroundSession_->hasStarted()) backgroundSession_ = makeSession();
  return backgroundSession_;
}

void URLSessionProcedure::answerAtOnce(const Value& json, int statusCode) {
  handleJsonErrorResponse(json, statusCode);
  // Handler first, then finish. clearReference then drops the current session, so a later run gets
  // a fresh one from sessionForRun.
  finish();
  clearReference();
}

void URLSessionProcedure::execute() {
  if (!InternetReachability::isReachable()) {
    // The offline answer, 503 with the offline text, is handled on the calling thread without
    // touching any session; isOfflineAnswer recognises exactly this shape.
    answerAtOnce(Value{{"error", resourceString("AMNoInternet")}}, 503);
    return;
  }
  const auto dataRequest = getDataRequest();
  // No request: the procedure finishes without calling either handler.
  if (!dataRequest) {
    finish();
    clearReference();
    return;
  }
  // The session holds the procedure as its delegate until the run's answer is handled; the
  // delegate is set here because the constructor can't hand out shared ownership of itself.
  sessionForRun()->setBackgroundSessionDelegate(selfAsDelegate());
  callAPI(*dataRequest);
}

void URLSessionProcedure::callAPI(const APIDataRequest& dataRequest) {
  // A request without a usable URL is answered like one whose body can't be encoded.
  if (!dataRequest.uri || !platform::net::isSendableURL(*dataRequest.uri)) {
    // Status 0 with the "ErrorDescription" shape rather than "error", and no outage alert.
    answerAtOnce(somethingWentWrong(), 0);
    return;
  }
  platform::net::HTTPRequest request;
  request.url = *dataRequest.uri;
  // The method defaults to GET, yet the encoded body is attached anyway; when parameters are
  // absent it is an empty object.
  request.method = dataRequest.method.value_or("GET");
  request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  // The token is read at send time, so a token renewed before a re-run is the one sent.
  if (setHeader) request.headers.emplace_back("Authorization", "Bearer " + BearerToken::read());
  auto body = platform::json::encodedJSONBody(dataRequest.parameters.value_or(Value::object()));
  if (!body) {
    answerAtOnce(somethingWentWrong(), 0);
    return;
  }
  request.body = std::move(*body);
  request.timeout = kRequestTimeout;

  // Read under the lock: this is the session that sessionForRun bound in execute, unless
  // setBackgroundSession replaced it since.
  const auto session = backgroundSession();
  // A session that can't start reports nothing; without this the procedure would never finish.
  if (!session || !session->startDownload(std::move(request))) {
    // Status 0 with no error reaches failureResult's "no answer" branch: an outage alert, then the
    // handler with 503.
    failureResult(0, somethingWentWrong(), std::nullopt);
  }
}

void URLSessionProcedure::successResult(int statusCode, const Value& json) {
  // Captured before the handlers run, so clearReference drops only this run's session; a handler
  // that starts a re-run through execute keeps the new session.
  const auto answered = backgroundSession();
  LogManager::shared().logUserEvent("API success result with JSON parsing : " +
                                    std::to_string(statusCode));
  if (statusCode == 200 || statusCode == 201) {
    handleJSONResponse(json, statusCode);
  } else {
    // A 503 is an outage whatever its body says; screens rely on it having been told.
    if (statusCode == 503) tellOutage();
    // For example, a 404 body {"ErrorDescription":"Unit locked"} reaches the handler as
    // {"error":"Unit locked"} with 404. Without that string member it becomes {"error":"API Error:
    // Status Code 404"}.
    const auto description = json.is_object() ? json.find("ErrorDescription") : json.end();
    const bool hasText = description != json.end() && description->is_string();
    handleJsonErrorResponse(
        Value{{"error", hasText ? description->get<std::string>() : statusText(statusCode)}},
        statusCode);
  }
  finish();
  clearReference(answered);
}

void URLSessionProcedure::failureResult(int answeredStatus, const std::optional<Value>&,
                                        const std::optional<platform::Error>& error) {
  const auto answered = backgroundSession();
  // 200 and 201 fail only when the transfer broke after the status: such an answer is no
  // answer, and fails like a missing one so that no caller takes the status for a success.
  const bool brokenSuccess = answeredStatus == 200 || answeredStatus == 201;
  // For example, a 200 whose transfer broke is treated as status 0: it takes the outage path with
  // 503, like no answer at all.
  const int statusCode = brokenSuccess ? 0 : answeredStatus;
  const Value answer{{"error", statusText(statusCode)}};
  auto& log = LogManager::shared();
  if (error) {
    log.logUserEvent("API Failure Result: " + error->localizedDescription);
    if (statusCode == 503 || statusCode == 0) tellOutage();
    // With a transport error, status 0 goes to the handler as 503 so that isUnansweredCall and
    // isServiceOutage recognise it; any other status passes through unchanged.
    handleJsonErrorResponse(answer, statusCode == 0 ? 503 : statusCode);
  } else if (statusCode == 503) {
    tellOutage();
    log.logUserEvent("API Failure Result: 503");
    handleJsonErrorResponse(answer, 503);
  } else if (statusCode == 0) {
    // No answer at all counts as the service being unreachable.
    log.logUserEvent("API Failure Result: Handle Json Error Response");
    tellOutage();
    handleJsonErrorResponse(answer, 503);
  } else {
    log.logUserEvent("API Failure Result: " + std::to_string(statusCode));
    handleJsonErrorResponse(answer, statusCode);
  }
  // Uses the mapped status, not the handler's: a broken 200 finishes with code 0 although the
  // handler saw 503.
  finishWithError(statusCode, error ? error->debugDescription() : "nil", answered);
}

void URLSessionProcedure::tellOutage() {
  if (showsOutageAlert) showServiceUnavailableAlert();
}

void URLSessionProcedure::finishWithError(int statusCode, const std::string& message) {
  finishWithError(statusCode, message, backgroundSession());
}

void URLSessionProcedure::finishWithError(int statusCode, const std::string& message,
                                          const std::shared_ptr<BackgroundSession>& answered) {
  finish(platform::Error{
      kPosixErrorDomain, statusCode, "The operation couldn't be completed.", {{"error", message}}});
  clearReference(answered);
}

void URLSessionProcedure::clearReference() { clearReference(backgroundSession()); }

void URLSessionProcedure::clearReference(const std::shared_ptr<BackgroundSession>& answered) {
  std::shared_ptr<BackgroundSession> dropped;  // released after the lock
  {
    std::lock_guard lock(mutex_);
    // Only the answered session is dropped; a newer one set by a re-run stays.
    if (answered && backgroundSession_ == answered) dropped = std::move(backgroundSession_);
  }
  // The delegate is cleared on the answered session even when it is no longer current, ending that
  // session's hold on the procedure.
  if (answered) answered->setBackgroundSessionDelegate(nullptr);
}

}  // namespace tallowmere
