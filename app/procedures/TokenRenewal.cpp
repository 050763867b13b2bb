// The token renewal of the procedure base: it needs the token procedure, so it lives with the
// procedures.
#include <nlohmann/json.hpp>

#include "app/core/AppManager.h"
#include "app/core/BearerToken.h"
#include "app/core/URLSessionProcedure.h"
#include "app/model/CoreDataManager.h"
#include "app/procedures/GenerateJWTTokenAPIProcedure.h"
#include "app/ui/AppWideValues.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// Whether the token service heard the request and said no: a client error, except the two that
// ask to come back later. Anything else that brings no token is an outage, not a refusal.
bool isRefusal(int statusCode) {
  return statusCode >= 400 && statusCode < 500 && statusCode != 408 && statusCode != 429;
}

URLSessionProcedure::RenewalResult failedRenewal(int code, std::string why) {
  return platform::Error{
      "NSPOSIXErrorDomain", code, "The operation couldn't be completed.", {{"error", why}}};
}

// The answer's text holds the token between quotation marks. A refusal fails with 401; no answer,
// a server error or a body that is no token (a page, a bare number, a text that would split the
// header) fail with 503, store nothing and keep the session.
URLSessionProcedure::RenewalResult storeToken(const Value& answer, int statusCode) {
  const bool answered = statusCode == 200 || statusCode == 201;
  if (const auto token = answered ? BearerToken::fromQuotedAnswer(answer) : std::nullopt) {
    BearerToken::write(*token);
    return true;
  }
  auto& texts = CoreDataManager::shared();
  // The server's own word on why (an inactive user, the offline answer), when it gave one.
  auto why = platform::json::string(answer, "error");
  if (isRefusal(statusCode)) {
    if (why.empty()) why = texts.localizedText("UserIsUnauthorized", "User is unauthorized.");
    return failedRenewal(401, std::move(why));
  }
  if (statusCode != 503 || why.empty()) {
    why = texts.localizedText("ApiError", "API Error: Status Code") + " 503";
  }
  return failedRenewal(503, std::move(why));
}

}  // namespace

GenerateJWTToken::Request savedUserTokenRequest() {
  const LoginDetails user = AppManager::shared().loadSavedUser();
  return {Value{{"tenantCode", tenantCode()},
                {"userName", user.userName.value_or("")},
                {"userId", std::to_string(user.userId.value_or(0))},
                {"EmployeeCode", user.employeeCode.value_or("")}}};
}

void URLSessionProcedure::renewJWTToken(RenewalCompletion completion) {
  auto procedure = std::make_shared<GenerateJWTTokenAPIProcedure>(
      savedUserTokenRequest(),
      [completion = std::move(completion)](const Value& json, int statusCode) {
        const RenewalResult result = storeToken(json, statusCode);
        if (completion) completion(result);
      });
  // The refused call tells an outage of its renewal, in its caller's words when it has them.
  procedure->showsOutageAlert = false;
  // A queue of its own; dropping the handle leaves the procedure running.
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

}  // namespace tallowmere
