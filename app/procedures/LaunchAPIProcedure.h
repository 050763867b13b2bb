#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// The tenant'\''s sign-in environment (AD settings, version texts, sign-in image). Sent without the
// bearer header; every answer reaches the callback.
class LaunchAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  LaunchAPIProcedure(Launch::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
