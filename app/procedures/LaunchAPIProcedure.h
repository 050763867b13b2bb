#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The tenant's sign-in environment (Azure AD or password, names, image). Every status, 401
// included, reaches the callback.
class LaunchAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  LaunchAPIProcedure(Launch::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
