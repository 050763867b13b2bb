#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Asks the server to e-mail a password-reset link. Sent without the bearer header; a 401 renews
// the token like the signed-in calls.
class ResetPasswordAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  ResetPasswordAPIProcedure(ResetPassword::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
