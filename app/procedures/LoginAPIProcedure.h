#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Password sign-in. Sent without the bearer header; every answer, a 401 included, reaches the
// callback. The password is sent but never written to the trace log.
class LoginAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  LoginAPIProcedure(Login::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
