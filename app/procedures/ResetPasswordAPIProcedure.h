#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Asks for a password-reset link for a user name. Sent without the bearer token, yet renews on 401.
class ResetPasswordAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  ResetPasswordAPIProcedure(ResetPassword::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
