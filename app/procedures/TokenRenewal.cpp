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

// The answer's text holds the token between quotation marks. Anything else (an error object, an
// empty or one-character text) is a failed renewal.
URLSessionProcedure::RenewalResult storeToken(const Value& answer) {
  const std::string text = platform::json::textForm(answer);
  if (text.size() < 2) {
    // The server's own word on why (an inactive user), when it gave one.
    auto why = platform::json::string(answer, "error");
    if (why.empty()) {
      why = CoreDataManager::shared().localizedText("UserIsUnauthorized", "User is unauthorized.");
    }
    return platform::Error{
        "NSPOSIXErrorDomain", 401, "The operation couldn't be completed.", {{"error", why}}};
  }
  BearerToken::write(text.substr(1, text.size() - 2));
  return true;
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
      [completion = std::move(completion)](const Value& json, int) {
        const RenewalResult result = storeToken(json);
        if (completion) completion(result);
      });
  // A queue of its own; dropping the handle leaves the procedure running.
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

}  // namespace tallowmere
