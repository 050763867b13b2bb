#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Asks the server to send a form transaction's e-mail again. "RentalContractNo" and
// "IDMSession" are sent, not traced. No journey line on success.
class ResendEmailAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  ResendEmailAPIProcedure(ResendEmail::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
