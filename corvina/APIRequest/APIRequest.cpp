/*
 * Sends one JSON request through a background session and turns its outcome into a JSON answer and
 * a status code for a completion handler. The constructor makes the session.
 * callAPIForBackgroundTest makes this object the session's delegate, checks the URL, builds the
 * body and headers and starts the request. successResult and failureResult turn an outcome into
 * the answer. Each of those paths, and every early failure, ends in clearReference, which takes
 * the session out under the mutex and detaches its delegate, so one object serves a single call.
 */
#include "corvina/APIRequest/APIRequest.h"

#include <nlohmann/json.hpp>

#include "corvina/Utility/Utility.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/JSONBody.h"
#include "platform/net/RequestSession.h"
#include "platform/net/RequestURL.h"

namespace corvina {
namespace {

using platform::json::Value;

// Each request gets a 60-second timeout.
constexpr std::chrono::seconds kRequestTimeout{60};

// The answer when the request never starts; it goes out with status 0.
Value somethingWentWrong() { return Value{{"ErrorDescription", "Something went wrong."}}; }

std::string statusText(std::int64_t status) {
  return "API Error: Status Code " + std::to_string(status);
}

}  // namespace

APIDataRequestModel::APIDataRequestModel(std::optional<std::string> uri,
                                         std::optional<std::string> method,
                                         std::optional<Value> parameters)
    : uri(std::move(uri)), method(std::move(method)), parameters(std::move(parameters)) {
  // The three parts are printed as given, with an empty text for a missing URI or method and "nil"
  // for missing parameters.
  Utility::textPrint("Corvina-URI: " + this->uri.value_or(""));
  Utility::textPrint("Corvina-Mothod: " + this->method.value_or(""));
  Utility::textPrint("Corvina-Parameters: " +
                     (this->parameters ? this->parameters->dump() : std::string("nil")));
}

APIRequest::APIRequest(Completion backgroundSessionCompletionHandler)
    : backgroundSession_(std::make_shared<BackgroundSession>(
          platform::net::RequestSession::makeIdentifier("APIRequest"))),
      apiRequestCompletionHandler_(std::move(backgroundSessionCompletionHandler)) {}

std::shared_ptr<BackgroundSession> APIRequest::backgroundSession() const {
  // Read under the same mutex that clearReference swaps the session out under, so a caller sees
  // either the session or null.
  std::lock_guard lock(mutex_);
  return backgroundSession_;
}

void APIRequest::callAPIForBackgroundTest(const APIDataRequestModel& dataRequest) {
  const auto session = backgroundSession();
  // Once clearReference has run, the session is null, so a second call does nothing and calls no
  // handler.
  if (!session) return;
  // The session holds the request from here until the outcome is handled.
  session->setBackgroundSessionDelegate(shared_from_this());
  // The delegate is already set at this point, so an early failure must also go through
  // clearReference to detach it again.
  const auto failAtOnce = [this] {
    if (apiRequestCompletionHandler_) apiRequestCompletionHandler_(somethingWentWrong(), 0);
    clearReference();
  };
  // A bearer token travels only over https or to this machine.
  const bool sendable = dataRequest.uri && platform::net::isSendableURL(*dataRequest.uri) &&
                        (!setHeader || platform::net::isPrivateURL(*dataRequest.uri));
  if (!sendable) return failAtOnce();
  // Missing parameters are sent as an empty JSON object.
  auto body = platform::json::encodedJSONBody(dataRequest.parameters.value_or(Value::object()));
  if (!body) return failAtOnce();

  platform::net::HTTPRequest request;
  request.url = *dataRequest.uri;
  // A missing or empty method falls back to GET.
  request.method = dataRequest.method && !dataRequest.method->empty() ? *dataRequest.method : "GET";
  request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  if (setHeader) {
    const auto token = platform::UserDefaults::standard().string("jwtToken");
    // A missing token still sends the header, as "Bearer " with nothing after it.
    request.headers.emplace_back("Authorization", "Bearer " + token.value_or(""));
  }
  request.body = std::move(*body);
  request.timeout = kRequestTimeout;
  session->start(std::move(request));
}

void APIRequest::successResult(std::int64_t statusCode, const Value& json) {
  // Only 200 and 201 pass the JSON through. A 404 with {"ErrorDescription":"Not found"} gives
  // {"error":"Not found"}; without a string there it gives {"error":"API Error: Status Code 404"}.
  if (statusCode == 200 || statusCode == 201) {
    if (apiRequestCompletionHandler_) apiRequestCompletionHandler_(json, statusCode);
  } else {
    const auto description = json.is_object() ? json.find("ErrorDescription") : json.end();
    const bool hasText = description != json.end() && description->is_string();
    const Value answer{
        {"error", hasText ? description->get<std::string>() : statusText(statusCode)}};
    if (apiRequestCompletionHandler_) apiRequestCompletionHandler_(answer, statusCode);
  }
  clearReference();
}

void APIRequest::failureResult(std::int64_t statusCode, const std::optional<Value>&,
                               const std::optional<platform::Error>& error) {
  const Value answer{{"error", statusText(statusCode)}};
  // A status of 0 with no error is reported as 503, but the answer text keeps the original code,
  // as in "Status Code 0".
  const std::int64_t passed = !error && statusCode == 0 ? 503 : statusCode;
  if (apiRequestCompletionHandler_) apiRequestCompletionHandler_(answer, passed);
  // Unlike a success, a failure leaves the link; cut it all the same so nothing lingers.
  clearReference();
}

void APIRequest::clearReference() {
  Utility::textPrint("Cleared URLSessionProcedure");
  std::shared_ptr<BackgroundSession> session;
  {
    std::lock_guard lock(mutex_);
    // The session is taken out under the lock, and its delegate is cleared outside it; from then
    // on backgroundSession() returns null.
    session.swap(backgroundSession_);
  }
  if (session) session->setBackgroundSessionDelegate(nullptr);
}

}  // namespace corvina
