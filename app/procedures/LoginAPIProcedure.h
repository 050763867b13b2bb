#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Sign-in with user name and password. "Password" travels in the body only and is never traced.
// Runs before a token exists: every status, 401 included, reaches the callback.
class LoginAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  LoginAPIProcedure(Login::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
