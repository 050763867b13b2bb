#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Type-ahead look-up of equipment by a partial serial number.
class AutoSerialNoAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AutoSerialNoAPIProcedure(AutoSerialNo::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
