#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "corvina/APIRequest/BackgroundSession.h"
#include "platform/json/JsonFwd.h"

namespace corvina {

// One request of the framework's request layer: address, method and JSON body.
class APIDataRequestModel {
 public:
  APIDataRequestModel(std::optional<std::string> uri, std::optional<std::string> method,
                      std::optional<platform::json::Value> parameters);

  std::optional<std::string> uri;
  std::optional<std::string> method;
  std::optional<platform::json::Value> parameters;  // an object
};

// Sends one JSON request on a BackgroundSession of its own and hands its caller the answer's
// JSON value and a status: the answer for 200 and 201, else {"error": text}; 503 when no HTTP
// answer came; {"ErrorDescription": "Something went wrong."} and 0 when the request can't be
// built (no usable URL, a body JSON can't carry). The request and its session keep each other
// alive until the outcome; make it with std::make_shared.
class APIRequest : public BackgroundSessionDelegate,
                   public std::enable_shared_from_this<APIRequest> {
 public:
  using Completion = std::function<void(const platform::json::Value& json, std::int64_t status)>;

  explicit APIRequest(Completion backgroundSessionCompletionHandler);

  // Sends the "Authorization" header with the bearer token of user default "jwtToken".
  bool setHeader = false;

  std::shared_ptr<BackgroundSession> backgroundSession() const;

  // Builds and sends the request; the completion runs on the session's thread (or at once, on
  // this thread, when the request can't be built). Once: afterwards nothing is sent.
  void callAPIForBackgroundTest(const APIDataRequestModel& dataRequest);

  void successResult(std::int64_t statusCode, const platform::json::Value& json) override;
  void failureResult(std::int64_t statusCode, const std::optional<platform::json::Value>& json,
                     const std::optional<platform::Error>& error) override;

 private:
  void clearReference();

  mutable std::mutex mutex_;
  std::shared_ptr<BackgroundSession> backgroundSession_;
  Completion apiRequestCompletionHandler_;
};

}  // namespace corvina
