#pragma once

#include "app/procedures/ServerProcedure.h"

namespace tallowmere {

// Type-ahead look-up of equipment by a partial unit number.
class AutoUnitNoAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  AutoUnitNoAPIProcedure(AutoUnitNo::Request request, FinishedCallBack finishedCallBack);
};

}  // namespace tallowmere
