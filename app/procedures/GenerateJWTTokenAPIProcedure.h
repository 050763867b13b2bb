#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Asks the server for a fresh bearer token. Sent without the bearer header; never renews, and
// writes no journey lines. A success answer is the token as a quoted JSON text, handed on as a
// text that still holds its quotation marks; storing it is the caller's.
class GenerateJWTTokenAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GenerateJWTTokenAPIProcedure(GenerateJWTToken::Request request,
                               FinishedCallBack finishedCallBack);
};

// The token request for the saved user: "tenantCode", "userName", "userId" (its decimal text, "0"
// without one) and "EmployeeCode".
GenerateJWTToken::Request savedUserTokenRequest();

}  // namespace tallowmere
