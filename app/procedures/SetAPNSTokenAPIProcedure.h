#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Registers the device's push token for the signed-in user. No journey line on success.
class SetAPNSTokenAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  SetAPNSTokenAPIProcedure(SetAPNSToken::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
