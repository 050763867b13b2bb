#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Asks the server to send a form's notification e-mail again. Renews the token on 401; a failure
// writes one journey line.
class ResendEmailAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  ResendEmailAPIProcedure(ResendEmail::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
