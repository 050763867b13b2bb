#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Validates a user name and password. Sent without the bearer token; every status, 401 included,
// reaches the callback. The password is sent and never traced.
class LoginAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  LoginAPIProcedure(Login::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
